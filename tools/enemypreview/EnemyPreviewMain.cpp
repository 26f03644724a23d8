// Renders one enemy template as a picture: standing, aiming its gun, in
// ragdoll after a blow, or dead. For judging content and for the pictures in docs/.
#include <CLI/CLI.hpp>

#include "app/WindowedRunner.h"
#include "engine/audio/sdl/SoundSynth.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameTypes.h"
#include "tools/enemypreview/PreviewDirector.h"

using namespace lf;

int main(int argc, char** argv) {
    CLI::App app{"Renders an enemy template"};
    AppOptions options;
    std::string enemy = "enemies/base.json";
    std::string pose = "stand";
    // The director applies the pose on its 20th update, so a much smaller --frames would take the
    // picture before the pose shows.
    options.frames = 90;
    options.width = 720;
    options.height = 720;
    app.add_option("--enemy", enemy, "the enemy template");
    // The director treats any pose other than "stand", "aim" and "dead" as a ragdoll blow, so a
    // misspelt one has to be stopped here.
    app.add_option("--pose", pose, "stand, aim, ragdoll or dead")->check(CLI::IsMember({"stand", "aim", "ragdoll", "dead"}));
    app.add_option("--screenshot", options.screenshot, "the picture to write")->required();
    app.add_option("--frames", options.frames, "frames to run first");
    app.add_option("--content", options.contentDir, "the content folder");
    CLI11_PARSE(app, argc, argv);
    // Without --content the folder is searched for from the program's own path.
    Assets::SetContentRoot(options.contentDir.empty() ? Assets::FindContentRoot(argv[0]) : std::filesystem::path(options.contentDir));
    // The callback holds main's locals by reference, which works because they outlive the
    // RunWindowed call.
    return RunWindowed(options, [&](Scene& scene) {
        // Component types are registered before the scene and the enemy are built from JSON that
        // may name them.
        RegisterGameTypes();
        TypeRegistry::Add<tools::PreviewDirector>();
        SoundSynth::RegisterClips();
        PhysicsSettings::LoadFromContent();
        scene.AddSubsystem<PhysicsWorld>();
        TreeBuilder builder(scene, "scenes/enemy_preview.json");
        builder.BuildScene(Template::ReadJsonFile((Assets::ContentRoot() / "scenes/enemy_preview.json").string(),
                                                  "scenes/enemy_preview.json"));
        GameObject& e = Instantiate(*Assets::Load<Template>(enemy));
        e.transform().SetEulerAngles({0, 20, 0});
        // Close on the body: standing at its height, fallen at the ground behind it.
        if (GameObject* camera = scene.Find("Camera")) {
            // Both poses come from the same blow, whose vector points towards negative z, so the
            // camera looks down at a spot at z -0.55 instead of at the origin.
            const bool isDown = pose == "ragdoll" || pose == "dead";
            const Vec3 eye = isDown ? Vec3(1.7f, 1.9f, 1.5f) : Vec3(1.0f, 1.45f, 3.3f);
            const Vec3 look = isDown ? Vec3(0, 0.15f, -0.55f) : Vec3(0, 0.95f, 0);
            camera->transform().SetPosition(eye);
            // The forward vector runs from the eye to the target: standing, that is (-1, -0.5,
            // -3.3).
            camera->transform().SetForward(look - eye);
        }
        auto& director = scene.CreateObject("Director").AddComponent<tools::PreviewDirector>();
        director.pose = pose;
        director.enemyGo = &e;
    });
}
