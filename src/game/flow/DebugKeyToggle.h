#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

// A development switch in the desktop window: the key `key` (a letter or a
// digit) shows or hides `targetGo`. A phone has no keys, so nothing changes there.
class DebugKeyToggle : public Component {
public:
    LF_COMPONENT(DebugKeyToggle)

    std::string key;
    Ref<GameObject> targetGo;

    void Update() override;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace lf
