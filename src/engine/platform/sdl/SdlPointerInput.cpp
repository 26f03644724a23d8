/*
 * Turns SDL mouse and finger events into one queue of Down, Move and Up entries. HandleEvent uses
 * owner_ to decide whose events count, converts their coordinates and queues them through Push,
 * which also remembers the last position. TakeEvents hands the queue over and leaves it empty. A
 * queued Down is followed by its Up before another Down can enter, whether the Up comes from a
 * release or from Cancel.
 */
#include "engine/platform/sdl/SdlPointerInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace lf {

// Scales window units to pixels and flips y, since SDL counts it from the top. In an 800x600
// window with a 1600x1200 drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
Vec2 SdlPointerInput::FromWindow(int x, int y, const Surface& s) {
    const float sx = static_cast<float>(s.drawableWidth) / static_cast<float>(std::max(s.width, 1));
    const float sy = static_cast<float>(s.drawableHeight) / static_cast<float>(std::max(s.height, 1));
    return Vec2(static_cast<float>(x) * sx, static_cast<float>(s.drawableHeight) - static_cast<float>(y) * sy);
}

// Finger coordinates run from 0 to 1 across the window, again from the top: (0.25, 0.25) on a
// 1600x1200 drawable gives (400, 900).
Vec2 SdlPointerInput::FromNormalised(float x, float y, const Surface& s) {
    return Vec2(x * static_cast<float>(s.drawableWidth), (1.0f - y) * static_cast<float>(s.drawableHeight));
}

void SdlPointerInput::Push(TypePhase phase, Vec2 position) {
    position_ = position;
    events_.push_back({phase, position});
}

bool SdlPointerInput::HandleEvent(const SDL_Event& e, const Surface& s) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Mouse events that SDL makes up from touches are dropped, as the finger events
            // already report them. Ignored pointer events still return true, so the caller does
            // not offer them elsewhere.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (owner_ != TypeOwner::None) return true;
            owner_ = TypeOwner::Mouse;
            Push(TypePhase::Down, FromWindow(e.button.x, e.button.y, s));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            if (owner_ != TypeOwner::Mouse) return true;
            owner_ = TypeOwner::None;
            Push(TypePhase::Up, FromWindow(e.button.x, e.button.y, s));
            return true;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (owner_ == TypeOwner::Mouse) {
                Push(TypePhase::Move, FromWindow(e.motion.x, e.motion.y, s));
            } else if (owner_ == TypeOwner::None) {
                // With no button held, motion only updates position() and queues nothing.
                position_ = FromWindow(e.motion.x, e.motion.y, s);
            }
            return true;
        case SDL_FINGERDOWN:
            if (owner_ != TypeOwner::None) return true;
            owner_ = TypeOwner::Finger;
            finger_ = e.tfinger.fingerId;
            Push(TypePhase::Down, FromNormalised(e.tfinger.x, e.tfinger.y, s));
            return true;
        case SDL_FINGERMOTION:
            if (owner_ == TypeOwner::Finger && e.tfinger.fingerId == finger_) {
                Push(TypePhase::Move, FromNormalised(e.tfinger.x, e.tfinger.y, s));
            }
            return true;
        case SDL_FINGERUP:
            // Another finger lifting must not end the drag of the one that owns the pointer.
            if (owner_ != TypeOwner::Finger || e.tfinger.fingerId != finger_) return true;
            owner_ = TypeOwner::None;
            Push(TypePhase::Up, FromNormalised(e.tfinger.x, e.tfinger.y, s));
            return true;
        default:
            return false;
    }
}

void SdlPointerInput::Cancel() {
    if (owner_ == TypeOwner::None) return;
    // With the owner cleared, the real release arriving later is ignored and no second Up is
    // queued.
    owner_ = TypeOwner::None;
    Push(TypePhase::Up, position_);
}

std::vector<SdlPointerInput::Event> SdlPointerInput::TakeEvents() {
    std::vector<Event> out;
    out.swap(events_);
    return out;
}

}  // namespace lf
