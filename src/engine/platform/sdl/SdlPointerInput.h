#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/MathUtil.h"

union SDL_Event;

namespace lf {

// Mouse and touch as one primary pointer, the way a phone game sees its
// player: the left button or the first finger to go down owns the pointer
// until it lifts; other fingers and buttons are ignored meanwhile. Positions
// are drawable pixels with the origin at the bottom-left corner.
class SdlPointerInput {
public:
    enum class TypePhase { Down, Move, Up };
    struct Event {
        TypePhase phase;
        Vec2 position;
    };
    struct Surface {
        int width = 1;  // window units
        int height = 1;
        int drawableWidth = 1;  // pixels
        int drawableHeight = 1;
    };

    // False for events that are not pointer events.
    bool HandleEvent(const SDL_Event& event, const Surface& surface);
    // A held pointer lifts where it is: the window lost focus mid-drag.
    void Cancel();
    std::vector<Event> TakeEvents();

    bool isHeld() const { return owner_ != TypeOwner::None; }
    Vec2 position() const { return position_; }

private:
    enum class TypeOwner { None, Mouse, Finger };
    void Push(TypePhase phase, Vec2 position);
    static Vec2 FromWindow(int x, int y, const Surface& s);
    static Vec2 FromNormalised(float x, float y, const Surface& s);

    std::vector<Event> events_;
    TypeOwner owner_ = TypeOwner::None;
    int64_t finger_ = 0;
    Vec2 position_{0};
};

}  // namespace lf
