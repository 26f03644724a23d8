#pragma once
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Ref.h"

namespace lf {

class Image;

// One dotted path of the world map, its dots in drawing order. The last two
// dots of a path stay hidden while it leads to an icon (they lie under it),
// and show only when the path runs on past the tenth level.
class Step {
public:
    std::vector<Ref<Image>> stepsIm;

    // isActive false hides every dot; true shows them all with `value`,
    // all but the last two without.
    void Active(bool value, bool isActive);
    void Select(int id);
    // The same, colouring the dots shown.
    void Active(bool value, const Vec4& color);
    void Select(int id, const Vec4& color);

    int Count() const { return static_cast<int>(stepsIm.size()); }
    // How many dots are shown now.
    int ShownCount() const;

    void VisitFields(FieldVisitor& v);

private:
    bool isShownAt(int i, bool value, bool isActive) const;
};

}  // namespace lf
