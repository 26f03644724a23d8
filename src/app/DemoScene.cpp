/*
 * Registers the component types and sounds first, then builds the demo scene from its JSON file,
 * since the builder works from what is registered. After a run, the summary walks the same scene
 * and reduces it to a spawn count, a live count and a position checksum, so two runs can be
 * compared as text.
 */
#include "DemoScene.h"

#include <fmt/format.h>

#include "DemoSpawner.h"
#include "DemoSpinner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/anim/AnimTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/sdl/SoundSynth.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"

namespace lf {

void DemoScene::Build(Scene& scene) {
    RegisterRenderTypes();
    RegisterAnimTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    SoundSynth::RegisterClips();
    TypeRegistry::Add<DemoSpawner>();
    TypeRegistry::Add<DemoSpinner>();
    const std::string path = "demo/scene.json";
    TreeBuilder builder(scene, path);
    builder.BuildScene(Template::ReadJsonFile((Assets::ContentRoot() / path).string(), path));
}

std::string DemoScene::Summary(Scene& scene) {
    int spawned = 0;
    double checksum = 0;
    for (GameObject* root : scene.roots()) {
        if (auto* s = root->GetComponent<DemoSpawner>()) spawned += s->spawned;
        for (auto* t : root->GetComponentsInChildren<Transform>()) {
            Vec3 p = t->position();
            // Unequal weights make swapped axes show: (1, 2, 0) adds 7, but (2, 1, 0) adds 5.
            checksum += p.x * 1.0 + p.y * 3.0 + p.z * 7.0;
        }
    }
    // Whatever is not a root counts as an item: 5 objects with 2 roots give 3.
    return fmt::format("spawned: {}\nalive items: {}\nchecksum: {:.4f}\n", spawned,
                       scene.objectCount() - scene.roots().size(), checksum);
}

}  // namespace lf
