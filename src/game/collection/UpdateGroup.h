#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class Parameter;

// The view of one group in a generic item collection: drawn from the
// group's record and the record of the item the group has selected.
class UpdateGroup : public Component {
public:
    // `item` is the selected item's record, none when the group has none.
    virtual void UpdateInfo(const Parameter& parameter, const Parameter* item) = 0;

    void VisitFields(FieldVisitor& v) override { (void)v; }
};

}  // namespace lf
