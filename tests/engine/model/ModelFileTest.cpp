/*
 * Round-trips a small skinned model through GltfWriter and GltfReader, then loads its parts by
 * name through Assets and damages the file to see what the reader reports. Arm() builds the model
 * in memory; SetUp writes it as arm.gltf into a temporary content folder before each test, and the
 * tests compare what comes back with a second Arm() or with numbers taken from it. Edit changes
 * the written JSON in place and ReadError turns the reader's exception into text, so a broken case
 * is one small change and the message it must cause. One test points the content root at the
 * game's own content instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/model/GltfReader.h"
#include "engine/model/GltfWriter.h"
#include "engine/model/ModelTypes.h"
#include "engine/platform/TempDir.h"
#include "engine/render/LevelOfDetail.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTypes.h"

namespace lf::test {
namespace {

using Json = nlohmann::json;

// A two-bone arm: a box of eight vertices, the outer four following the
// lower bone, and a clip that bends the elbow and slides the root.
std::shared_ptr<Model> Arm() {
    auto m = std::make_shared<Model>();
    // The order of these calls fixes the node numbers: Arm 0, Upper 1, Lower 2, Skin 3. The broken
    // cases below address nodes by them, as in /nodes/3/skin, so a new node belongs after these.
    const int root = m->AddNode("Arm", -1, {0, 0, 0});
    const int upper = m->AddNode("Upper", root, {0.1f, 1, 0.2f}, math::Euler({0, 30, 0}));
    const int lower = m->AddNode("Lower", upper, {0.5f, 0, 0});
    const int body = m->AddNode("Skin", root, {0, 0, 0});
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "ArmMesh";
    // The bits of i choose the corner: bit 0 the x, bit 1 the y, bit 2 the z. Vertex 5 is binary
    // 101, so it sits at (1, 0.9, 0.3) and follows bone 1.
    for (int i = 0; i < 8; ++i) {
        mesh->vertices.push_back({(i & 1) ? 1.0f : 0.0f, (i & 2) ? 1.1f : 0.9f, (i & 4) ? 0.3f : 0.1f});
        mesh->uv.push_back({(i & 1) ? 1.0f : 0.0f, (i & 2) ? 0.25f : 0.0f});
        // This counts within the skin's own bone list {upper, lower}, not among the nodes, so 1
        // means Lower.
        mesh->boneIndices.push_back({(i & 1) ? 1 : 0, 0, 0, 0});
        mesh->boneWeights.push_back({1, 0, 0, 0});
    }
    // The first six indices use vertices 0 to 3 only, all at z 0.1. The coarse level keeps just
    // those six, so their place at the front matters.
    mesh->indices = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5};
    // The normals must exist before the coarse copy is taken below, since the copy gets whatever
    // the mesh holds at that moment.
    mesh->RecalculateNormals();
    // A coarser level: the near face alone.
    auto coarse = std::make_shared<Mesh>(*mesh);
    coarse->indices.resize(6);
    mesh->levels.push_back({coarse, 0.1f});
    m->meshes.push_back(mesh);
    m->meshMaterials.push_back(0);
    m->materials.push_back({"Meat", {0.8f, 0.2f, 0.2f, 1}, ""});
    m->nodes[static_cast<size_t>(body)].mesh = 0;
    m->nodes[static_cast<size_t>(body)].skin = 0;
    m->skins.push_back({"ArmSkin", {upper, lower}});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "bend";
    clip->isLooping = true;
    ClipTrack bend;
    // A track finds its node by the names from the root down, joined with slashes.
    bend.path = "Arm/Upper/Lower";
    bend.target = TypeTrackTarget::LocalRotation;
    bend.width = 4;
    // The constructor takes w first, but indexing counts x, y, z, w, so the fourth curve holds w.
    // The read-back test puts the components back in constructor order for the same reason.
    const Quat a(1, 0, 0, 0), b = math::Euler({0, 0, 90});
    for (int c = 0; c < 4; ++c) bend.curves.push_back(AnimationCurve::Linear(0, a[c], 1, b[c]));
    ClipTrack slide;
    slide.path = "Arm";
    slide.target = TypeTrackTarget::LocalPosition;
    slide.width = 3;
    // Only x moves, from 0 to 2 over one second, so a quarter of the way in it stands at 0.5.
    for (int c = 0; c < 3; ++c) slide.curves.push_back(AnimationCurve::Linear(0, 0, 1, c == 0 ? 2.0f : 0.0f));
    clip->tracks = {bend, slide};
    clip->length = 1;
    m->clips.push_back(clip);
    return m;
}

class ModelFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        RegisterAnimTypes();
        RegisterModelTypes();
        previous = Assets::ContentRoot();
        root = scratch.path();
        std::filesystem::create_directories(root / "models");
        Assets::SetContentRoot(root);
        GltfWriter::Write(*Arm(), root / "models" / "arm.gltf");
    }
    // The tests load the same asset names from different temporary folders, so the cache is
    // emptied between them; a kept asset could otherwise answer for another test's file.
    void TearDown() override {
        Assets::SetContentRoot(previous);
        Assets::ClearCache();
    }

    // Applies the change to the parsed JSON and writes the result over the file. The input stream
    // is a temporary that closes at the end of its statement, before the file is opened again for
    // writing.
    void Edit(const std::function<void(Json&)>& change) {
        const auto file = root / "models" / "arm.gltf";
        Json j = Json::parse(std::ifstream(file));
        change(j);
        std::ofstream(file) << j.dump(1);
    }

    // Returns the reader's message, or "no error" when the model loads, so a broken file that is
    // accepted fails the message search instead of passing unnoticed. An exception of another type
    // is not caught and fails the test.
    std::string ReadError() {
        try {
            GltfReader::Read(root / "models" / "arm.gltf", "models/arm.gltf");
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }

    std::filesystem::path previous;
    TempDir scratch;
    std::filesystem::path root;
};

TEST_F(ModelFileTest, WrittenModelReadsBackAsTheSameNodesSkinAndClip) {
    const auto back = GltfReader::Read(root / "models" / "arm.gltf", "models/arm.gltf");
    const auto made = Arm();
    ASSERT_EQ(back->nodes.size(), made->nodes.size());
    for (size_t i = 0; i < made->nodes.size(); ++i) {
        EXPECT_EQ(back->nodes[i].name, made->nodes[i].name);
        EXPECT_EQ(back->nodes[i].parent, made->nodes[i].parent);
        EXPECT_LT(glm::distance(back->nodes[i].position, made->nodes[i].position), 1e-6f) << i;
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped before comparing.
        EXPECT_GT(std::abs(glm::dot(back->nodes[i].rotation, made->nodes[i].rotation)), 1 - 1e-6f) << i;
    }
    const Mesh& mesh = *back->meshes.at(0);
    const Mesh& original = *made->meshes[0];
    EXPECT_EQ(mesh.name, "ArmMesh");
    EXPECT_EQ(mesh.indices, original.indices) << "winding kept";
    for (size_t v = 0; v < original.vertices.size(); ++v) {
        EXPECT_LT(glm::distance(mesh.vertices[v], original.vertices[v]), 1e-6f) << v;
        EXPECT_LT(glm::distance(mesh.normals[v], original.normals[v]), 1e-5f) << v;
        EXPECT_LT(glm::distance(mesh.uv[v], original.uv[v]), 1e-6f) << v;
        EXPECT_EQ(mesh.boneIndices[v], original.boneIndices[v]);
    }
    // Arm() sets no bind poses itself; the two here, one for each bone, come out of writing and
    // reading the file.
    ASSERT_EQ(mesh.bindposes.size(), 2u);
    // The bind pose is the rest pose: the lower bone's bind matrix undoes its place in the model.
    const Vec3 lowerOrigin = glm::inverse(mesh.bindposes[1]) * Vec4(0, 0, 0, 1);
    // The root adds nothing, so the elbow lies at Upper's offset plus Lower's offset turned by
    // Upper's 30 degrees.
    EXPECT_LT(glm::distance(lowerOrigin, Vec3(0.1f, 1, 0.2f) + math::Euler({0, 30, 0}) * Vec3(0.5f, 0, 0)), 1e-5f);
    const AnimationClip& clip = *back->clips.at(0);
    EXPECT_EQ(clip.name, "bend");
    EXPECT_TRUE(clip.isLooping);
    EXPECT_FLOAT_EQ(clip.length, 1);
    ASSERT_EQ(clip.tracks.size(), 2u);
    EXPECT_EQ(clip.tracks[0].path, "Arm/Upper/Lower");
    // Halfway through, a normalised blend of the components and a slerp both give the same 45
    // degree turn, so this time suits either way of interpolating.
    const Vec4 half = clip.tracks[0].Evaluate(0.5f);
    const Quat expected = math::Slerp(Quat(1, 0, 0, 0), math::Euler({0, 0, 90}), 0.5f);
    EXPECT_GT(std::abs(glm::dot(Quat(half.w, half.x, half.y, half.z), expected)), 1 - 1e-4f);
    EXPECT_NEAR(clip.tracks[1].Evaluate(0.25f).x, 0.5f, 1e-5f);
}

TEST_F(ModelFileTest, PartsLoadByNameAndAMissingPartListsWhatThereIs) {
    EXPECT_EQ(Assets::Load<Mesh>("models/arm.gltf#ArmMesh")->vertexCount(), 8u);
    EXPECT_EQ(Assets::Load<AnimationClip>("models/arm.gltf#bend")->tracks.size(), 2u);
    const Asset<Material> meat = Assets::Load<Material>("models/arm.gltf#Meat");
    EXPECT_EQ(meat->name, "Meat");
    // Arm() gives the material no such colour, so this pins down that asking for an unset one
    // yields zero.
    EXPECT_EQ(meat->GetColor("_ShockColor"), Vec4(0));
    try {
        Assets::Load<Mesh>("models/arm.gltf#Leg");
        FAIL() << "a missing mesh loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "models/arm.gltf#Leg: the model has no mesh named 'Leg'; it has ArmMesh");
    }
}

// The JSON names a clip inside a model and takes its tracks and length from there. Its own loop
// value wins: the model's clip loops, this one does not.
TEST_F(ModelFileTest, AClipFileTakesAModelsMotionUnderItsOwnEventsAndLoop) {
    std::ofstream(root / "kick.json") << R"({"model": "models/arm.gltf#bend", "loop": false,
        "events": [{"time": 0.4, "function": "PlayerDead"}]})";
    const Asset<AnimationClip> clip = Assets::Load<AnimationClip>("kick.json");
    EXPECT_EQ(clip->tracks.size(), 2u);
    EXPECT_FALSE(clip->isLooping);
    EXPECT_FLOAT_EQ(clip->length, 1);
    ASSERT_EQ(clip->events.size(), 1u);
    EXPECT_EQ(clip->events[0].function, "PlayerDead");
}

// One way to damage the written model: a label for failure output, the edit to its JSON, and text
// that the reader's message must contain.
struct BrokenCase {
    const char* what;
    std::function<void(Json&)> change;
    const char* message;
};

TEST_F(ModelFileTest, AMeshsLevelsReadBackAttachedFollowingTheSameSkin) {
    const auto mesh = Assets::Load<Mesh>("models/arm.gltf#ArmMesh");
    ASSERT_EQ(mesh->levels.size(), 1u);
    const Mesh& level = *mesh->levels[0].mesh;
    EXPECT_FLOAT_EQ(mesh->levels[0].screenSize, 0.1f);
    // Twelve indices make 4 triangles and the level's six make 2; a sum of 6 here would mean the
    // level had been merged into its mesh.
    EXPECT_EQ(mesh->triangleCount(), 4u) << "a level is not drawn as part of its mesh";
    EXPECT_EQ(level.triangleCount(), 2u);
    ASSERT_TRUE(level.isSkinned());
    // Vertex 1 is at x 1, so it follows bone 1 in the level as it does in the full mesh.
    EXPECT_EQ(level.boneIndices[1].x, 1);
    ASSERT_EQ(level.bindposes.size(), mesh->bindposes.size());
    EXPECT_EQ(level.bindposes[1], mesh->bindposes[1]);
    // Far away the level is drawn, close up the mesh.
    EXPECT_EQ(LevelOfDetail::Pick(mesh.shared(), 0.05f)->triangleCount(), 2u);
    EXPECT_EQ(LevelOfDetail::Pick(mesh.shared(), 0.5f)->triangleCount(), 4u);
}

TEST_F(ModelFileTest, TheEnemyBodyAndGearDrawFewerTrianglesFarAway) {
    // From here on the names resolve in the game's own content, not in the temporary folder;
    // TearDown puts the earlier root back.
    Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    // The share of the screen height each takes on an enemy across a room
    // (the whole body about a quarter of it), where it must be coarser.
    const struct {
        const char* mesh;
        float acrossRoom;
    } cases[] = {{"Body", 0.15f}, {"Head", 0.04f}, {"Armor", 0.05f}, {"ArmorStraps", 0.03f}, {"Shield", 0.07f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mesh);
        const auto mesh = Assets::Load<Mesh>(std::string("enemies/enemy.gltf#") + c.mesh);
        ASSERT_GE(mesh->levels.size(), 2u);
        // An empty string means that the levels have no error to report.
        EXPECT_EQ(mesh->ValidateLevels(), "");
        EXPECT_GT(mesh->levels[0].screenSize, c.acrossRoom) << "across a room it already takes a coarser level";
        // At a third of the across-the-room size, the picked mesh must have less than a third of
        // the full triangle count.
        const Mesh& far = *LevelOfDetail::Pick(mesh.shared(), c.acrossRoom / 3);
        EXPECT_LT(far.triangleCount() * 3, mesh->triangleCount());
        // The level is drawn with the same bones as its mesh, so it needs a bind matrix for each
        // of them.
        EXPECT_EQ(far.bindposes.size(), mesh->bindposes.size());
    }
}

TEST_F(ModelFileTest, BrokenFilesAreRefusedNamingTheFileAndThePlace) {
    // Node 3 is Skin in Arm(), and primitive 1 of the mesh is its coarse level. The last case
    // appends a copy of that level, giving screen sizes 0.1 and 0.1, which do not fall.
    const BrokenCase cases[] = {
        {"missing buffer", [](Json& j) { j["buffers"][0]["uri"] = "gone.bin"; }, "models/arm.gltf: not a readable glTF"},
        {"bone naming a missing node", [](Json& j) { j["skins"][0]["joints"][1] = 40; },
         "models/arm.gltf: /skins/0/joints/1: bone 1 names node 40, which the file does not have"},
        {"influence past the skin's bones", [](Json& j) { j["skins"][0]["joints"].erase(1);
                                                           // One bone with two matrices would be a mismatch of
                                                           // its own, as the next case shows, so the matrices
                                                           // go too and only the vertex's bone number is left
                                                           // wrong.
                                                           j["skins"][0].erase("inverseBindMatrices"); },
         "models/arm.gltf: /nodes/3/skin: vertex 1 of 'ArmMesh' names bone 1 but the skin 'ArmSkin' has 1"},
        {"bind matrices not matching the bones", [](Json& j) { j["skins"][0]["joints"].push_back(0); },
         "models/arm.gltf: /skins/0/inverseBindMatrices: 2 bind matrices for 3 bones"},
        {"accessor past its view", [](Json& j) { j["accessors"][0]["count"] = 9000; },
         "models/arm.gltf: /accessors/0: reads past the end of its buffer view"},
        {"skinned mesh without a skin", [](Json& j) { j["nodes"][3].erase("skin"); },
         "models/arm.gltf: /nodes/3: the skinned mesh 'ArmMesh' has no skin on its node"},
        {"clip on a missing node", [](Json& j) { j["animations"][0]["channels"][0]["target"]["node"] = 77; },
         "models/arm.gltf: /animations/0/channels/0/target/node: animates node 77"},
        {"not glTF at all", [](Json& j) { j = Json::array(); }, "models/arm.gltf: not a readable glTF"},
        {"level for no size", [](Json& j) { j["meshes"][0]["primitives"][1]["extras"]["screenSize"] = 0; },
         "models/arm.gltf: /meshes/0/primitives/1/extras/screenSize: must be a number above 0"},
        {"level finer than its mesh", [](Json& j) { j["meshes"][0]["primitives"].push_back(j["meshes"][0]["primitives"][1]); },
         "models/arm.gltf: /meshes/0: level 2: screen sizes must be above 0 and fall from level to level"},
    };
    for (const BrokenCase& c : cases) {
        // Writes an undamaged arm.gltf again, so each change is applied alone and not on top of
        // the one before.
        SetUp();
        Edit(c.change);
        EXPECT_NE(ReadError().find(c.message), std::string::npos) << c.what << ": " << ReadError();
    }
}

}  // namespace
}  // namespace lf::test
