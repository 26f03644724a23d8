/*
 * Tests the loading of physics settings, with their layers and collision matrix, and the parsing
 * of collision meshes. One test loads the game's own settings file and checks the layer rules the
 * game relies on. The others feed in faulty JSON and expect a ContentError that names the file and
 * the path of the offending value. Settings and layers are static, so the fixture restores both
 * after each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"
#include "engine/physics/CollisionMesh.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsSettings.h"

namespace lf {
namespace {

class SettingsTest : public ::testing::Test {
protected:
    // Done in the destructor so that it also runs after a failed ASSERT or FAIL.
    ~SettingsTest() override {
        PhysicsSettings::ResetToDefaults();
        Layers::ResetToDefaults();
    }

    std::string Write(const std::string& text) {
        // The process id keeps test processes that run side by side from sharing a file. Within
        // one process a later call overwrites the earlier text.
        const auto path = std::filesystem::temp_directory_path() / ("lf_physics_" + std::to_string(::getpid()) + ".json");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(path) << text;
        return path.string();
    }
};

TEST_F(SettingsTest, TheGamesFileNamesItsLayersAndWhichNeverCollide) {
    Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    PhysicsSettings::LoadFromContent();
    for (const char* name : {"Default", "AimMarker", "DynamicObject", "Terrain"}) {
        // An unknown name gives -1, and 0 is a valid layer, hence the comparison with 0.
        EXPECT_GE(Layers::NameToLayer(name), 0) << name;
    }
    const int aim = Layers::NameToLayer("AimMarker");
    const int enemy = Layers::NameToLayer("Enemy");
    const int loose = Layers::NameToLayer("DynamicObject");
    const int terrain = Layers::NameToLayer("Terrain");
    EXPECT_FALSE(LayerCollisionMatrix::Collides(enemy, aim)) << "an enemy's walking shape passes its own bones";
    EXPECT_FALSE(LayerCollisionMatrix::Collides(aim, enemy)) << "the matrix is symmetric";
    EXPECT_TRUE(LayerCollisionMatrix::Collides(aim, aim)) << "thrown enemies hit each other";
    EXPECT_TRUE(LayerCollisionMatrix::Collides(loose, aim));
    EXPECT_TRUE(LayerCollisionMatrix::Collides(aim, terrain));
    EXPECT_NEAR(PhysicsSettings::Current().gravity.y, -9.81f, 1e-5f);
}

struct BadFile {
    const char* text;
    const char* where;
};

class BadSettingsTest : public SettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadSettingsTest, NamesTheFileAndTheFieldAndChangesNothing) {
    const std::string file = Write(GetParam().text);
    try {
        // The first argument is the file to read and the second the name to report, so the error
        // must show the second and not the temporary path.
        PhysicsSettings::Load(file, "physics/settings.json");
        FAIL() << "accepted " << GetParam().text;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "physics/settings.json");
        EXPECT_EQ(e.where(), GetParam().where) << e.what();
    }
    // Several of the files declare a valid Lava layer and go wrong only later, so nothing may be
    // applied until the whole file has passed.
    EXPECT_EQ(Layers::NameToLayer("Lava"), -1);
    // One file lists the pair Default and Default before its broken entry; a matrix filled in
    // along the way would show up here.
    EXPECT_TRUE(LayerCollisionMatrix::Collides(0, 0));
}

// Each case pairs a text with the JSON pointer expected in the error. A wrong length is blamed on
// the array, a wrong type on the element. Layer 32 is past the last index of 31, and when two
// names claim layer 8 the second is blamed. Giving layer 0 to Lava takes the name Default away, so
// the pair's first entry no longer resolves. Unknown keys such as gravityScale are refused too.
INSTANTIATE_TEST_SUITE_P(
    Files, BadSettingsTest,
    ::testing::Values(BadFile{R"({"gravity": [0, -9.81]})", "/gravity"},
                      BadFile{R"({"gravity": [0, "down", 0]})", "/gravity/1"},
                      BadFile{R"({"friction": -1})", "/friction"},
                      BadFile{R"({"solverIterations": 2.5})", "/solverIterations"},
                      BadFile{R"({"layers": {"Lava": 32}})", "/layers/Lava"},
                      BadFile{R"({"layers": {"Lava": 8, "Mud": 8}})", "/layers/Mud"},
                      BadFile{R"({"layers": {"Lava": 8}, "ignoreCollisions": [["Default", "Default"], ["Lava"]]})",
                              "/ignoreCollisions/1"},
                      BadFile{R"({"layers": {"Lava": 8}, "ignoreCollisions": [["Lava", "Swamp"]]})",
                              "/ignoreCollisions/0/1"},
                      BadFile{R"({"layers": {"Lava": 0}, "ignoreCollisions": [["Default", "Lava"]]})",
                              "/ignoreCollisions/0/0"},
                      BadFile{R"({"gravityScale": 2})", "/gravityScale"}));

struct BadMesh {
    const char* text;
    const char* where;
};

class BadMeshTest : public ::testing::TestWithParam<BadMesh> {};

TEST_P(BadMeshTest, NamesTheFileAndTheField) {
    try {
        // The JSON is parsed here, so the path is just a label that the error has to repeat.
        CollisionMesh::FromJson(nlohmann::ordered_json::parse(GetParam().text), "terrain/hill.json");
        FAIL() << "accepted " << GetParam().text;
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "terrain/hill.json");
        EXPECT_EQ(e.where(), GetParam().where) << e.what();
    }
}

// In turn: two indices do not make a triangle; index 1 is out of range with a single vertex, and
// its place in the list, 2, is reported; a vertex needs three numbers; an unknown key is refused.
INSTANTIATE_TEST_SUITE_P(
    Meshes, BadMeshTest,
    ::testing::Values(BadMesh{R"({"vertices": [[0, 0, 0]], "triangles": [0, 0]})", "/triangles"},
                      BadMesh{R"({"vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})", "/triangles/2"},
                      BadMesh{R"({"vertices": [[0, 0]], "triangles": []})", "/vertices/0"},
                      BadMesh{R"({"vertices": [], "triangles": [], "normals": []})", "/normals"}));

}  // namespace
}  // namespace lf
