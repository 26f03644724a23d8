#pragma once

namespace lf {

// Keys pressed since the window last handed over its events, for debug
// switches in a desktop window (a phone has no keys; headless runs press
// none). Letters and digits as their lower-case characters.
class Keyboard {
public:
    // The window starts a frame's events: last frame's presses are gone.
    static void BeginFrame();
    static void Press(char key);
    static bool WasPressed(char key);
};

}  // namespace lf
