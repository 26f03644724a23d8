#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Sprite.h"

namespace lf {

class SaveParameter;

// Describes one collectable item in the scene (a weapon group, a weapon, a
// hand skin, a mission). `name` keys the item's entry in the save; `icon`
// and `maxProgress` are scene data the save never carries.
class Parameter : public Component {
public:
    LF_COMPONENT(Parameter)

    std::string name;
    Asset<Sprite> icon;
    int progress = 0;
    int maxProgress = 0;
    bool isSelect = false;

    bool isUnlock() const { return progress >= maxProgress; }

    // Copy name, progress and isSelect only.
    void SetParameter(std::string newName, int newProgress, bool newIsSelect);
    void SetParameter(const SaveParameter& saved);
    void SetParameter(const Parameter& other);

    void VisitFields(FieldVisitor& v) override {
        v("name", name);
        v("icon", icon);
        v("progress", progress);
        v("maxProgress", maxProgress);
        v("isSelect", isSelect);
    }
};

}  // namespace lf
