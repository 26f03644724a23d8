// Writes the first enemy model from its procedural description: the glTF
// model with its skeleton and clips, the body's colour swatches for each
// kind, and the face for each expression. An artist may open the model in
// Blender and replace any of these files; the game reads them as content.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>

#include "engine/model/GltfWriter.h"
#include "tools/modelgen/BodyPalette.h"
#include "tools/modelgen/FacePainter.h"
#include "tools/modelgen/HumanoidClips.h"
#include "tools/modelgen/HumanoidModel.h"
#include "tools/modelgen/PngWriter.h"

using namespace lf;
using namespace lf::tools;

namespace {

void WritePalette(const std::filesystem::path& file, const BodyColors& colors) {
    PngWriter::Write(file, BodyPalette::kSize, BodyPalette::kSize, BodyPalette::Paint(colors));
}

// Starts from the default colours and replaces three of them, so whatever else BodyColors holds
// stays the same for every kind of enemy.
BodyColors Recolor(Vec3 shirt, Vec3 shirtDark, Vec3 pants) {
    BodyColors c;
    c.shirt = shirt;
    c.shirtDark = shirtDark;
    c.pants = pants;
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes the enemy model, its body colours and its faces"};
    std::filesystem::path out = "content/enemies";
    app.add_option("--out", out, "folder to write into (made if missing)");
    // On bad arguments or a help request this macro returns from main with the parser's exit code,
    // before any folder is made.
    CLI11_PARSE(app, argc, argv);
    try {
        std::filesystem::create_directories(out);
        // One description feeds both the model and its clips; building them from different ones
        // could leave the clips unfit for the skeleton.
        const HumanoidDescription d;
        auto model = HumanoidModel::Build(d);
        // The clips have to be attached before the write below, or the glTF file would go out
        // without them.
        model->clips = HumanoidClips::Build(d);
        GltfWriter::Write(*model, out / "enemy.gltf");
        // The plain body keeps every default colour; the variants that follow differ in shirt,
        // dark shirt and trousers.
        WritePalette(out / "body.png", BodyColors{});
        WritePalette(out / "body_tutorial.png", Recolor({0.42f, 0.62f, 0.35f}, {0.3f, 0.46f, 0.25f}, {0.45f, 0.38f, 0.3f}));
        WritePalette(out / "body_armor.png", Recolor({0.55f, 0.36f, 0.22f}, {0.4f, 0.25f, 0.15f}, {0.25f, 0.25f, 0.28f}));
        WritePalette(out / "body_shield.png", Recolor({0.22f, 0.55f, 0.58f}, {0.15f, 0.4f, 0.42f}, {0.3f, 0.27f, 0.24f}));
        WritePalette(out / "body_boss.png", Recolor({0.3f, 0.17f, 0.38f}, {0.2f, 0.1f, 0.26f}, {0.16f, 0.16f, 0.18f}));
        WritePalette(out / "body_gun.png", Recolor({0.4f, 0.45f, 0.22f}, {0.28f, 0.32f, 0.15f}, {0.33f, 0.27f, 0.19f}));
        WritePalette(out / "body_balloon.png", Recolor({0.86f, 0.66f, 0.18f}, {0.25f, 0.33f, 0.6f}, {0.32f, 0.22f, 0.16f}));
        // Pairs each expression with its file name, so another face needs one more row here and
        // the loop below stays as it is.
        const struct {
            TypeExpression e;
            const char* file;
        } faces[] = {{TypeExpression::Angry, "face_angry.png"},
                     {TypeExpression::Fear, "face_fear.png"},
                     {TypeExpression::Dead, "face_dead.png"}};
        for (const auto& f : faces) PngWriter::Write(out / f.file, FacePainter::kWidth, FacePainter::kHeight, FacePainter::Paint(f.e));
    } catch (const std::exception& e) {
        // Any failure above ends the run here with exit code 1. Files written before it stay on
        // disk, so a failed run can leave a mix of new and old content.
        std::fprintf(stderr, "lashfall-modelgen: %s\n", e.what());
        return 1;
    }
    std::printf("wrote the enemy model, body colours and faces to %s\n", out.string().c_str());
    return 0;
}
