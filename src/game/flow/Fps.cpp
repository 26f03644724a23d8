#include "game/flow/Fps.h"

#include <string>

#include "engine/ui/Text.h"

namespace lf {

void Fps::Start() { StartRoutine(Fps0()); }

Routine Fps::Fps0() {
    for (;;) {
        if (fpsTextUi) fpsTextUi->SetText(std::to_string(frame));
        frame = 0;
        co_await WaitSeconds{1};
    }
}

void Fps::VisitFields(FieldVisitor& v) {
    v("frame", frame);
    v("fpsTextUi", fpsTextUi);
}

}  // namespace lf
