#pragma once
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"

namespace lf {

class Item;
class Parameter;
class ProgressPanel;

// The view of one group in a generic item collection: drawn from the
// group's record and the item the group has selected.
class UpdateGroup : public Component {
public:
    // Group views judge a group's band by this many points below
    // maxProgress, the default width of the weapon collection's reached band.
    static constexpr int kViewBand = 10;

    // The group's progress toward its band, shown only below it; may be absent.
    Ref<ProgressPanel> progress;

    // `item` is the group's selected item, none when the group has none.
    virtual void UpdateInfo(const Parameter& parameter, const Item* item) = 0;

    void VisitFields(FieldVisitor& v) override;

protected:
    // Below the band the progress panel shows how far the group is toward
    // it; from the band on the group's look says it all.
    void ShowProgress(const Parameter& parameter, bool isInBand) const;
};

}  // namespace lf
