#include "FuzzContext.h"
#include "game/collection/ArmsGroupsData.h"
#include "game/collection/WeaponGroupsData.h"

// The collection's two group files share one reader: each input is tried as both.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "collection/weapon_groups.json", [](const auto& doc) {
        lf::WeaponGroupsData::FromJson(doc, "collection/weapon_groups.json");
    });
    lf::fuzz::FuzzContext::WithContent(data, size, "collection/arms_groups.json", [](const auto& doc) {
        lf::ArmsGroupsData::FromJson(doc, "collection/arms_groups.json");
    });
    return 0;
}
