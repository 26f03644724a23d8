#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"

namespace lf {

class Weapon;

// A debug switch for trying every whip anywhere: the key `kKey` in a window
// equips the next weapon of `weapons`, and a run may start with any of them
// by name. A weapon's name is its collection name without the "whip_"
// prefix: "whip_electric" is "electric".
class WeaponSwitch : public Component, public SingleInstance<WeaponSwitch> {
public:
    LF_COMPONENT(WeaponSwitch)

    static constexpr char kKey = 'w';

    std::vector<Ref<Weapon>> weapons;  // the templates, in the order the key goes through them

    // The switchable name of `weapon`.
    static std::string NameOf(const Weapon& weapon);
    // The names of `weapons`, in order.
    std::vector<std::string> Names() const;
    // The template named `name`; none when the list has no such weapon.
    Weapon* Find(const std::string& name) const;
    // Equips the weapon after the one the player holds (the first when the
    // player holds none of the list).
    void Cycle();

    void Awake() override { ins = this; }
    void Update() override;
    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override { v("Cycle", this, &WeaponSwitch::Cycle); }
};

}  // namespace lf
