#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"

namespace lf {

class Image;
class Text;

// A fill bar with a caption, as a percentage ("12%") or as a count ("3/10"),
// for the collection screens and the missions.
class ProgressPanel : public Component {
public:
    LF_COMPONENT(ProgressPanel)

    Ref<GameObject> progressGo;
    Ref<Image> progressIm;
    Ref<Text> progressTextUi;
    float value = 0;
    float maxValue = 0;

    ProgressPanel() { SkipFrameHooks(); }

    void Active(bool isActive);
    void Active(float value, float maxValue);
    // The caption rounds to the nearest whole percent, halves to the even one.
    void SetProgress(float value, float maxValue);
    void SetProgress2(int value, int maxValue);

    // value / maxValue as a fraction; 0 for a maximum of 0 or less, which
    // would otherwise divide by zero.
    static float Fraction(float value, float maxValue);
    static std::string Percent(float value, float maxValue);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;

private:
    void Show(float fill, std::string caption);
};

}  // namespace lf
