#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerUpHandler.h"

namespace lf {
class Scene;
}

namespace lf::test {

// A touch area over the whole screen that writes down what reaches it, with
// the frame and the real time it arrived in.
class TouchRecorder : public Component, public PointerDownHandler, public PointerUpHandler, public DragHandler {
public:
    LF_COMPONENT(TouchRecorder)
    struct Touch {
        std::string what;
        Vec2 at;
        int frame;
        float time;
        bool operator==(const Touch&) const = default;
    };
    std::vector<Touch> touches;

    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }

private:
    void Note(const char* what, const PointerEventData& e);
};

// The screen as a phone holds it: a full-screen touch area (/Canvas/Area)
// under a button (/Canvas/Ok).
void BuildTouchScene(Scene& scene);
TouchRecorder& TouchesOf(Scene& scene);

}  // namespace lf::test
