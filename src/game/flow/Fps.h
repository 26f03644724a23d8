#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Routine.h"

namespace lf {

class Text;

// The frame rate: frames are counted, and once a second (of game time, so
// slow motion raises the figure) the count of the second gone is shown.
class Fps : public Component {
public:
    LF_COMPONENT(Fps)

    int frame = 0;  // frames since the count was last shown
    Ref<Text> fpsTextUi;

    // A second is over once its frames' times add up to within this of it.
    static constexpr double kSecondTolerance = 1e-4;

    void Start() override;
    void Update() override { ++frame; }
    void VisitFields(FieldVisitor& v) override;

private:
    Routine Fps0();
    Routine WaitOneSecond();

    double elapsed_ = 0;  // game time counted into the running second
};

}  // namespace lf
