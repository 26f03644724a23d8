#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Text;

// The toast that tells of a completed mission. Its presentation (the
// toast's slide in and out) calls Deactive once it has been seen.
class Notification : public Component {
public:
    LF_COMPONENT(Notification)

    Ref<GameObject> panelGo;
    Ref<Text> nameTextUI;
    bool isShow = false;

    Notification() { SkipFrameHooks(); }
    void Active();
    void Active(const std::string& text);
    void Deactive();

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
};

}  // namespace lf
