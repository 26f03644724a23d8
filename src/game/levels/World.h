#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Template.h"
#include "engine/ui/Sprite.h"

namespace lf {

// One world: its scenery and its level templates (ten for a normal world).
class World : public Component {
public:
    LF_COMPONENT(World)

    Ref<GameObject> worldGo;
    Asset<Sprite> icon;
    std::vector<Asset<Template>> levels;

    void VisitFields(FieldVisitor& v) override {
        v("worldGo", worldGo);
        v("icon", icon);
        v("levels", levels);
    }
};

}  // namespace lf
