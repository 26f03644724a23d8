#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Template.h"

namespace lf {

class GameObject;
class Transform;

// A fresh tree from a template, under `parent` at the template's local pose.
GameObject& Instantiate(const Template& tpl, Transform* parent = nullptr);
GameObject& Instantiate(const Template& tpl, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
// A copy of a live tree: declared fields are copied; references into the tree
// point into the copy, references outside stay.
GameObject& Instantiate(GameObject& original, Transform* parent = nullptr);

// The tree as content JSON (what a template of it would hold). With
// `exactOutside`, references outside the tree name their exact target.
nlohmann::ordered_json DumpTree(GameObject& root, bool exactOutside = false);

}  // namespace lf
