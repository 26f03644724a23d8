/*
 * Turns a value and its maximum into a bar fill and a caption. SetProgress and SetProgress2 store
 * both numbers and pass them on to Show, differing only in the caption they build.
 */
#include "game/levels/ProgressPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace lf {

float ProgressPanel::Fraction(float value, float maxValue) {
    // The negated test also turns away a NaN maximum, which a plain "<= 0" would let through. The
    // result is not clamped: 15 of 10 gives 1.5.
    if (!(maxValue > 0) || !std::isfinite(value)) return 0;
    return value / maxValue;
}

std::string ProgressPanel::Percent(float value, float maxValue) {
    // nearbyint rounds in the default mode: to the nearest, halves to even (12.5 → 12).
    const double percent = std::nearbyint(static_cast<double>(Fraction(value, maxValue)) * 100.0);
    // A tiny maximum can push the quotient to infinity, and converting such a value to an integer
    // is undefined, so it becomes "0%".
    if (!std::isfinite(percent) || std::abs(percent) > 1e9) return "0%";
    return std::to_string(static_cast<long long>(percent)) + "%";
}

void ProgressPanel::Active(bool isActive) {
    if (progressGo) progressGo->SetActive(isActive);
}

void ProgressPanel::Active(float newValue, float newMaxValue) {
    SetProgress(newValue, newMaxValue);
    Active(true);
}

void ProgressPanel::SetProgress(float newValue, float newMaxValue) {
    value = newValue;
    maxValue = newMaxValue;
    Show(Fraction(value, maxValue), Percent(value, maxValue));
}

void ProgressPanel::SetProgress2(int newValue, int newMaxValue) {
    value = static_cast<float>(newValue);
    maxValue = static_cast<float>(newMaxValue);
    // The caption uses the integers, because a float cannot hold every int above 16777216 exactly.
    Show(Fraction(value, maxValue), std::to_string(newValue) + "/" + std::to_string(newMaxValue));
}

void ProgressPanel::Show(float fill, std::string caption) {
    if (progressIm) progressIm->SetFillAmount(fill);
    if (progressTextUi) progressTextUi->SetText(std::move(caption));
}

void ProgressPanel::VisitFields(FieldVisitor& v) {
    v("progressGo", progressGo);
    v("progressIm", progressIm);
    v("progressTextUi", progressTextUi);
    v("value", value);
    v("maxValue", maxValue);
}

void ProgressPanel::VisitOperations(OperationVisitor& v) {
    // Active is overloaded, so the cast picks the bool version to bind.
    v("Active", this, static_cast<void (ProgressPanel::*)(bool)>(&ProgressPanel::Active));
}

}  // namespace lf
