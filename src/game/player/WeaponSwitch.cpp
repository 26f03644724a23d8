/*
 * Steps the player through a list of weapon templates that are told apart by their short names. A
 * key press seen in Update runs Cycle, which finds the held weapon's place in the list and hands
 * the following template to the player it reaches through GameLogic.
 */
#include "game/player/WeaponSwitch.h"

#include "engine/core/Log.h"
#include "engine/platform/Keyboard.h"
#include "game/flow/GameLogic.h"
#include "game/player/Player.h"
#include "game/weapons/Weapon.h"

namespace lf {

namespace {
constexpr std::string_view kPrefix = "whip_";
}  // namespace

std::string WeaponSwitch::NameOf(const Weapon& weapon) {
    std::string name = weapon.Name();
    if (name.starts_with(kPrefix)) name.erase(0, kPrefix.size());
    return name;
}

std::vector<std::string> WeaponSwitch::Names() const {
    std::vector<std::string> names;
    for (const auto& weapon : weapons) {
        if (weapon) names.push_back(NameOf(*weapon));
    }
    return names;
}

Weapon* WeaponSwitch::Find(const std::string& name) const {
    for (const auto& weapon : weapons) {
        if (weapon && NameOf(*weapon) == name) return weapon.get();
    }
    return nullptr;
}

void WeaponSwitch::Cycle() {
    Player* player = GameLogic::ins ? GameLogic::ins->player.get() : nullptr;
    if (!player || weapons.empty()) return;
    // The player holds a copy of a template, so the match goes by name and not by address.
    const std::string held = player->gameWeapon ? NameOf(*player->gameWeapon) : std::string();
    // Stays 0 when no template matches; with three templates, holding the last gives (2 + 1) % 3 =
    // 0.
    size_t next = 0;
    for (size_t i = 0; i < weapons.size(); ++i) {
        if (weapons[i] && NameOf(*weapons[i]) == held) next = (i + 1) % weapons.size();
    }
    Weapon* weapon = weapons[next].get();
    if (!weapon) return;
    Log::Info("weapon switch: {}", NameOf(*weapon));
    player->SetWeapon(*weapon);
}

void WeaponSwitch::VisitFields(FieldVisitor& v) { v("weapons", weapons); }

void WeaponSwitch::Update() {
    if (Keyboard::WasPressed(kKey)) Cycle();
}

}  // namespace lf
