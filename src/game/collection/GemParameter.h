#pragma once
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Sprite.h"
#include "game/collection/Boost.h"

namespace lf {

// One gem: owned once its progress reaches unlockProgress; its boost acts
// on the player's strikes while it is the selected gem.
class GemParameter : public Component {
public:
    LF_COMPONENT(GemParameter)

    std::string name;  // the gem's key in the save
    Asset<Sprite> icon;
    int progress = 0;
    int unlockProgress = 1;
    std::string info;
    Boost boost;
    bool isSelect = false;

    GemParameter() { SkipFrameHooks(); }
    GemParameter(std::string gemName, int gemProgress) : name(std::move(gemName)), progress(gemProgress) {
        SkipFrameHooks();
    }

    bool isUnlock() const { return progress >= unlockProgress; }

    void VisitFields(FieldVisitor& v) override {
        v("name", name);
        v("icon", icon);
        v("progress", progress);
        v("unlockProgress", unlockProgress);
        v("info", info);
        v("boost", boost);
        v("isSelect", isSelect);
    }
};

}  // namespace lf
