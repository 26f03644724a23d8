#include "game/services/RewardKind.h"

namespace lf {

namespace {

using T = TypeRewardTarget;

// After an equip video closed unpaid, the unlock panel offers the way on
// (and no more the 20-point video).
constexpr RewardCall kOfferNext{T::WeaponManager, "ActiveNextButton", false};

const std::array<RewardKind, 9> kKinds{{
    {"add20", {{{T::WeaponManager, "AddUnlockRV", 20}}}, {{{T::WeaponManager, "ActiveNextButton", {}}}}},
    {"revive", {{{T::GameLogic, "Continue", {}}}}, {{{T::UiManager, "ActiveTryAgainButton", {}}}}},
    // A paid one closes the panel and goes on by itself (`Equip`).
    {"unlock_gruop_0", {{{T::WeaponManager, "Equip", {}}}},
     {{{T::WeaponManager, "ActiveButtonEquip", {}}, kOfferNext}}},
    {"money_x2", {{{T::TreasurePanel, "Deactive", {}}, {T::TreasurePanel, "GetCurrency", true}}},
     {{{T::TreasurePanel, "ActiveButton", {}}}}},
    {"unlock_skin", {{{T::WeaponManager, "UnlockItemRandom", true}}},
     {{{T::WeaponManager, "ActiveButtonUnlockRVRandom", {}}}}},
    {"unlock_gruop_1", {{{T::WeaponManager, "UnlockGroup", {}}}}, {{{T::WeaponManager, "ActiveButtonUnlockRVRandom", {}}}}},
    {"unlock_skin_1", {{{T::TrialWhip, "UnlockTrialWeapon", true}}}, {{{T::TrialWhip, "ActiveButton", true}}}},
    {"addmoney_1000", {{{T::UiManager, "AddMoney", 1000}}}, {}},
    {"bonusLevel", {{{T::Map, "PlayExclusiveLevel", {}}}}, {}},
}};

}  // namespace

const RewardKind* RewardKind::Of(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kKinds.size())) return nullptr;
    return &kKinds[static_cast<size_t>(kind)];
}

std::span<const RewardKind> RewardKind::All() { return kKinds; }

}  // namespace lf
