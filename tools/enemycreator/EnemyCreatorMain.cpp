// Writes the enemy templates from content/enemies/enemies.kinds: each kind is
// assembled from the model, its ragdoll built and its zones filled in by
// the EnemyCreator commands, then written as enemies/<kind>.json and loaded
// back as the game loads it.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/audio/sdl/SoundSynth.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/model/Model.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/flow/GameTypes.h"
#include "tools/enemycreator/EnemyAssembler.h"
#include "tools/enemycreator/EnemyCreator.h"

using namespace lf;
using namespace lf::tools;

namespace {

// Set by --check and read by WriteJson, which then compares instead of writing, and by main, which
// keeps quiet about written files.
bool isCheckOnly = false;
// Counts the files found out of date, materials as well as templates; main turns a count above
// zero into exit code 1.
int stale = 0;

// Writes the file, or with --check says whether the file on disk is what
// the tool would write now.
void WriteJson(const std::filesystem::path& file, const nlohmann::ordered_json& j) {
    // The one-space indent and the final newline take part in the --check comparison, so changing
    // either makes every file out of date.
    const std::string text = j.dump(1) + "\n";
    if (isCheckOnly) {
        // A file that cannot be opened reads as an empty string. That never equals the text, which
        // ends in a newline, so a missing file counts as out of date.
        std::ifstream in(file, std::ios::binary);
        const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (onDisk != text) {
            std::fprintf(stderr, "%s is out of date: run lashfall-enemy-creator\n", file.string().c_str());
            ++stale;
        }
        return;
    }
    std::ofstream out(file);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    out << text;
}

void WriteBodyMaterial(const EnemyKind& kind) {
    // A kind without its own body image gets no material file.
    if (kind.body.empty()) return;
    nlohmann::ordered_json m = {{"name", "Body"},
                                {"shader", "Standard"},
                                {"colors", {{"_Color", "#FFFFFF"}, {"_ShockColor", {0, 0, 0, 0}}}},
                                {"floats", {{"_Graycale", 0}}},
                                {"textures", {{"_MainTex", kind.body}}}};
    WriteJson(Assets::ContentRoot() / ("enemies/body_" + kind.name + ".material.json"), m);
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the enemy templates from their kinds"};
    std::filesystem::path content = "content";
    std::string kindsPath = "enemies/enemies.kinds";
    app.add_option("--content", content, "the content folder");
    app.add_option("--kinds", kindsPath, "the kinds file, under the content folder");
    app.add_flag("--check", isCheckOnly, "write nothing; fail when a template differs from what its kind gives");
    CLI11_PARSE(app, argc, argv);
    try {
        // The content root is set before the settings, the kinds file and the model are read,
        // because their paths are taken from it.
        Assets::SetContentRoot(content);
        RegisterGameTypes();
        TypeRegistry::Add<EnemyCreator>();
        SoundSynth::RegisterClips();
        PhysicsSettings::LoadFromContent();
        Scene scene;
        scene.AddSubsystem<PhysicsWorld>();
        const EnemyKindFile kinds = EnemyKindFile::Read(kindsPath);
        const Asset<Model> model = Assets::Load<Model>(kinds.model);
        EnemyAssembler assembler(scene, *model, kinds.model);
        // Null for the first kind, which therefore has no enemy to copy grip rings from.
        GameObject* setUp = nullptr;
        for (const EnemyKind& kind : kinds.kinds) {
            // The material goes out before the template, so that it is already there when the
            // template is loaded back.
            WriteBodyMaterial(kind);
            const auto tree = assembler.Build(kind, setUp);
            const std::string path = "enemies/" + kind.name + ".json";
            // With --check nothing is written, so the load that follows reads the template already
            // on disk.
            WriteJson(content / path, tree);
            (void)Assets::Load<Template>(path);  // checked whole, as the game checks it
            // The first enemy found under its name stays the pattern for all later kinds, so the
            // order of the kinds file matters.
            if (!setUp) setUp = scene.Find("Enemy_" + kind.name);
            if (!isCheckOnly) std::printf("wrote %s\n", path.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "lashfall-enemy-creator: %s\n", e.what());
        return 1;
    }
    // An outdated file does not stop the loop, so one run can report several before it fails.
    return stale == 0 ? 0 : 1;
}
