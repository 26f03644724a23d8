/*
 * Shows, hides and colours the dots of a path; both Active forms share the rule in isShownAt, and
 * the Select forms show one dot and leave the rest alone.
 */
#include "game/levels/Step.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace lf {

namespace {

void Show(const Ref<Image>& dot, bool isShown) {
    if (dot) dot->gameObject().SetActive(isShown);
}

}  // namespace

bool Step::isShownAt(int i, bool value, bool isActive) const {
    if (!isActive) return false;
    // With 6 dots and no `value`, indices 0 to 3 show. Count() is signed, so a single dot gives a
    // limit of -1 and stays hidden.
    return value || i < Count() - 2;
}

void Step::Active(bool value, bool isActive) {
    for (int i = 0; i < Count(); ++i) Show(stepsIm[static_cast<size_t>(i)], isShownAt(i, value, isActive));
}

void Step::Select(int id) {
    if (id < 0 || id >= Count()) return;
    Show(stepsIm[static_cast<size_t>(id)], true);
}

void Step::Active(bool value, const Vec4& color) {
    for (int i = 0; i < Count(); ++i) {
        const Ref<Image>& dot = stepsIm[static_cast<size_t>(i)];
        Show(dot, isShownAt(i, value, true));
        // Hidden dots take the colour too, and have it when shown later.
        if (dot) dot->color = color;
    }
}

void Step::Select(int id, const Vec4& color) {
    if (id < 0 || id >= Count()) return;
    Select(id);
    if (const Ref<Image>& dot = stepsIm[static_cast<size_t>(id)]) dot->color = color;
}

void Step::VisitFields(FieldVisitor& v) { v("stepsIm", stepsIm); }

int Step::ShownCount() const {
    int shown = 0;
    for (const auto& dot : stepsIm) shown += dot && dot->gameObject().activeSelf() ? 1 : 0;
    return shown;
}

}  // namespace lf
