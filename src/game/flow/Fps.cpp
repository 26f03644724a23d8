#include "game/flow/Fps.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace lf {

void Fps::Start() {
    // The frame the display comes on in is counted by its update, so its time
    // belongs to the first second too.
    elapsed_ = Time::deltaTime();
    StartRoutine(Fps0());
}

Routine Fps::Fps0() {
    for (;;) {
        if (fpsTextUi) fpsTextUi->SetText(std::to_string(frame));
        frame = 0;
        co_await WaitOneSecond();
    }
}

// The second is measured from the frames' own times, not by waking at a clock
// reading: the game clock is a float sum of frame times whose rounding makes
// 60 frames of 1/60 s fall short of the wake time now and then, and a steady
// 60 frames a second would then read 61. What a second overshoots is carried
// into the next, so the figure keeps to the true rate on average.
Routine Fps::WaitOneSecond() {
    while (elapsed_ < 1.0 - kSecondTolerance) {
        co_await WaitFrame{};
        elapsed_ += Time::deltaTime();
    }
    elapsed_ -= 1.0;
}

void Fps::VisitFields(FieldVisitor& v) {
    v("frame", frame);
    v("fpsTextUi", fpsTextUi);
}

}  // namespace lf
