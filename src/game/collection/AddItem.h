#pragma once
#include <optional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Sprite.h"
#include "game/collection/TypeAddItem.h"
#include "game/flow/EnumField.h"

namespace lf {

// One reward the chest screen opens: a whip by its collection name, or an
// amount of money written in decimal digits. Lists of them sit in content
// (the missions' rewards).
class AddItem {
public:
    TypeAddItem typeAddItem = TypeAddItem::Whip;
    Asset<Sprite> chestIcon;
    std::string value;

    AddItem() = default;
    AddItem(const AddItem& other) = default;
    AddItem& operator=(const AddItem& other) = default;
    AddItem(TypeAddItem type, Asset<Sprite> icon, std::string itemValue)
        : typeAddItem(type), chestIcon(std::move(icon)), value(std::move(itemValue)) {}

    // The money amount `value` holds; none when it is not a whole decimal
    // number that fits (a sign, spaces, letters or an overflow).
    std::optional<int> MoneyValue() const;

    void VisitFields(FieldVisitor& v) {
        VisitEnum(v, "typeAddItem", typeAddItem, TypeAddItem::Money);
        v("chestIcon", chestIcon);
        v("value", value);
    }
};

}  // namespace lf
