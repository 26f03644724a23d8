#pragma once
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/persistence/SaveParameter.h"

namespace lf {

// The whole saved progress. Field order is the save file's key order.
class SaveData {
public:
    std::string nameSave;  // version that last wrote it; empty before versioning
    int level = 0;         // 0: no game played yet
    int levelId = 0;
    int money = 0;
    int hapticType = 0;  // 0 off, 1 on
    bool isSound = false;
    bool isRateUs = false;
    std::vector<SaveParameter> parameters;

    void VisitFields(FieldVisitor& v) {
        v("nameSave", nameSave);
        v("level", level);
        v("levelId", levelId);
        v("money", money);
        v("hapticType", hapticType);
        v("isSound", isSound);
        v("isRateUs", isRateUs);
        v("parameters", parameters);
    }
    bool operator==(const SaveData&) const = default;
};

}  // namespace lf
