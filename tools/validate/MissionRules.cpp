/*
 * Walks a list of missions and appends one line of text to the caller's fault list for each rule a
 * mission breaks. The record is tested first, then the caption, then the rewards one by one
 * through a helper that judges each by its kind. Nothing stops at the first fault, so one run can
 * report several for the same mission.
 */
#include "tools/validate/MissionRules.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/collection/MissionUnit.h"
#include "game/persistence/Parameter.h"

namespace lf::tools {

namespace {

// Tests one reward; `where` already holds the path down to its index. An empty whip set switches
// the name test off, so a caller with no collection to compare against gets no whip faults.
void CheckReward(const AddItem& item, const std::set<std::string>& whips, const std::string& where,
                 std::vector<std::string>& faults) {
    switch (item.typeAddItem) {
        case TypeAddItem::Money: {
            // An empty result and a parsed amount below 1 share one fault, so "0" is reported just
            // as unparsable text is.
            const std::optional<int> amount = item.MoneyValue();
            if (!amount || *amount <= 0) faults.push_back(where + "/value: '" + item.value + "' is not an amount of money");
            return;
        }
        case TypeAddItem::Whip:
            if (!whips.empty() && !whips.count(item.value)) {
                faults.push_back(where + "/value: no whip named '" + item.value + "' in the collection");
            }
            return;
        case TypeAddItem::HandSkin:
            faults.push_back(where + "/typeAddItem: the chest screen cannot grant a hand skin");
            return;
    }
}

}  // namespace

// The pointers in `missions` are followed without a test, so they must not be null. Names are
// compared within one call only.
void MissionRules::Check(const std::vector<const MissionUnit*>& missions, const std::set<std::string>& whips,
                         const std::string& file, std::vector<std::string>& faults) {
    std::set<std::string> names;
    for (const MissionUnit* unit : missions) {
        const std::string where = file + ": " + unit->gameObject().Path() + ":MissionUnit";
        if (!unit->parameter) {
            faults.push_back(where + "/parameter: a mission needs its record");
            // The lines below read the record through a reference, so a mission without one must
            // be left here; its caption and rewards are not looked at.
            continue;
        }
        const Parameter& record = *unit->parameter;
        if (record.name.empty()) faults.push_back(where + "/parameter/name: empty");
        // insert() reports false when the name is already in the set. Of three missions with one
        // name, the second and third are reported and the first is not. Empty names go in too, so
        // a second one gets both this fault and the one above.
        if (!names.insert(record.name).second) faults.push_back(where + "/parameter/name: '" + record.name + "' used twice");
        if (record.maxProgress < 1) faults.push_back(where + "/parameter/maxProgress: a target of at least 1");
        if (!unit->infoTextUI) faults.push_back(where + "/infoTextUI: the toast needs the mission's caption");
        for (size_t i = 0; i < unit->addItems.size(); ++i) {
            CheckReward(unit->addItems[i], whips, where + "/addItems/" + std::to_string(i), faults);
        }
    }
}

}  // namespace lf::tools
