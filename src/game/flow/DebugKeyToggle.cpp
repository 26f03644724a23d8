/*
 * Polls the keyboard each frame and flips the target's own active flag on a press, ignoring case
 * in the key.
 */
#include "game/flow/DebugKeyToggle.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/platform/Keyboard.h"

namespace lf {

void DebugKeyToggle::Update() {
    if (key.size() != 1 || !targetGo) return;
    const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    if (Keyboard::WasPressed(k)) targetGo->SetActive(!targetGo->activeSelf());
}

void DebugKeyToggle::VisitFields(FieldVisitor& v) {
    v("key", key);
    // The cast comes first because the character functions are undefined for negative char values.
    if (key.size() != 1 || !std::isalnum(static_cast<unsigned char>(key[0]))) {
        v.Reject("key", "expected one letter or digit");
    }
    v("targetGo", targetGo);
}

}  // namespace lf
