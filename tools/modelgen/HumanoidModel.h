#pragma once
#include <memory>

#include "engine/model/Model.h"
#include "tools/modelgen/HumanoidDescription.h"

namespace lf::tools {

// The humanoid enemy as a model: the skeleton (node "Rig" and its bones),
// the smooth skinned "Body", the round "Head" that wears the face, the rigid
// segments a cut body is drawn from ("Seg_<bone>"), the flesh "Cap" of a cut,
// and the carried pieces ("Armor", "ArmorStraps", "Shield"), with the
// materials "Body", "Face", "Meat", "Armor" and "Shield".
class HumanoidModel {
public:
    static std::shared_ptr<Model> Build(const HumanoidDescription& d);
};

}  // namespace lf::tools
