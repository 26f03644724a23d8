#pragma once
#include "engine/core/MathUtil.h"

namespace lf {

class Scene;

// The primary pointer as a program moves it: presses, moves and lifts go
// into the scene's UI event system exactly as the window's mouse and touch
// do, so the game cannot tell them apart.
class Finger {
public:
    static constexpr int kPointerId = 0;

    void Down(Scene& scene, const Vec2& at);
    // Nothing is sent when the finger is up or stays where it is.
    void Move(Scene& scene, const Vec2& to);
    void Up(Scene& scene);
    // A new scene knows of no press.
    void Forget() { isDown_ = false; }

    bool isDown() const { return isDown_; }
    Vec2 position() const { return position_; }

private:
    bool isDown_ = false;
    Vec2 position_{0, 0};
};

}  // namespace lf
