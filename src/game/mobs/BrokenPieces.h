#pragma once
#include <vector>

#include "engine/core/Ref.h"

namespace lf {

class MobParameter;
class Transform;

// What the loose pieces of a broken object inherit from it: a running shock
// or burn goes on in every piece for the time the intact object had left.
class BrokenPieces {
public:
    static void PassShocks(const MobParameter& intact, const std::vector<Ref<MobParameter>>& pieces);
    // Where pieces go once loose: the level's parent of loose objects, or
    // the scene's top when no level is built.
    static Transform* LooseParent();
};

}  // namespace lf
