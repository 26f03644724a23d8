/*
 * Adds Animator to the type registry and tells the asset store which function loads an
 * AnimationClip and which an AnimatorController.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Asset.h"
#include "engine/core/TypeRegistry.h"

namespace lf {

void RegisterAnimTypes() {
    TypeRegistry::Add<Animator>();
    Assets::RegisterLoader<AnimationClip>(&AnimationClipLoader::Load);
    Assets::RegisterLoader<AnimatorController>(&AnimatorControllerLoader::Load);
}

}  // namespace lf
