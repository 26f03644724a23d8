#include "engine/platform/Keyboard.h"

#include <bitset>

namespace lf {

namespace {
std::bitset<128> pressed;  // by character; keys outside ASCII are not kept

bool isKept(char key) { return key > 0; }
}  // namespace

void Keyboard::BeginFrame() { pressed.reset(); }

void Keyboard::Press(char key) {
    if (isKept(key)) pressed.set(static_cast<size_t>(key));
}

bool Keyboard::WasPressed(char key) { return isKept(key) && pressed.test(static_cast<size_t>(key)); }

}  // namespace lf
