/*
 * Checks when renderers share a material and when they get their own copy, and how materials are
 * read from content. A material set as shared stays in its slot until material() or materials() is
 * called, which puts a named copy there; one given through SetMaterial or SetMaterials counts as
 * the renderer's own already. The file tests write a small content folder, point Assets at it and
 * load through MaterialFile or TreeBuilder, then restore the earlier root. Faults come back as a
 * ContentError with the file and the place inside it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Scene.h"
#include "engine/core/TreeBuilder.h"
#include "engine/render/MaterialFile.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;

class MaterialTest : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so registering must cope with being repeated in one
    // process.
    void SetUp() override { RegisterRenderTypes(); }
    MeshRenderer& MakeRenderer(const std::string& name, std::shared_ptr<Material> shared) {
        auto& r = scene.CreateObject(name).AddComponent<MeshRenderer>();
        // The slot takes this very object, not a copy, so renderers made with the same material
        // stay linked until one asks for its instance.
        r.SetSharedMaterial(std::move(shared));
        return r;
    }
    Scene scene;
    // A new fixture is made for each test, so changes to this material do not reach the next one.
    std::shared_ptr<Material> meat = std::make_shared<Material>("Meat");
};

TEST_F(MaterialTest, FirstAccessMakesAnInstanceNamedAfterTheSharedMaterial) {
    MeshRenderer& a = MakeRenderer("a", meat);
    auto instance = a.material();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->name, "Meat (Instance)");
    EXPECT_NE(instance, meat);
    EXPECT_EQ(a.material(), instance) << "made once, then kept";
    // From here the renderer no longer leads back to the original. Code that needs the shared
    // material later must keep its own pointer to it.
    EXPECT_EQ(a.sharedMaterial(), instance) << "the slot now holds the instance";
    EXPECT_EQ(meat->name, "Meat");
}

TEST_F(MaterialTest, ChangingAnInstanceLeavesOtherRenderersAlone) {
    MeshRenderer& a = MakeRenderer("a", meat);
    MeshRenderer& b = MakeRenderer("b", meat);
    // The instance is made before SetFloat runs, so the value goes to the copy and the shared
    // material stays untouched.
    a.material()->SetFloat("_Graycale", 1);
    EXPECT_FLOAT_EQ(a.material()->GetFloat("_Graycale"), 1);
    EXPECT_FALSE(meat->HasFloat("_Graycale"));
    EXPECT_EQ(b.sharedMaterial(), meat);
    // This renderer has no instance yet, so the change goes into the shared material itself and is
    // seen by whoever still holds it.
    b.sharedMaterial()->SetColor("_ShockColor", {1, 0, 0, 1});
    EXPECT_FALSE(a.material()->HasColor("_ShockColor")) << "the instance was copied before";
}

TEST_F(MaterialTest, InstanceCopiesEveryProperty) {
    meat->SetColor({0.5f, 0.25f, 1, 1});
    meat->SetFloat("_Graycale", 0.3f);
    meat->SetTexture("_MainTex", Asset<Texture>(Texture::Solid("face", 2, 2, Vec4(1)), ""));
    meat->shader = "Enemy";
    auto copy = MakeRenderer("a", meat).material();
    EXPECT_EQ(copy->shader, "Enemy");
    EXPECT_EQ(copy->color(), meat->color());
    EXPECT_FLOAT_EQ(copy->GetFloat("_Graycale"), 0.3f);
    // Compared by pointer: the copy refers to the same texture object, and the pixels are not
    // duplicated.
    EXPECT_EQ(copy->mainTexture().get(), meat->mainTexture().get());
}

TEST_F(MaterialTest, AssignedMaterialIsUsedAsItIsAndNotCopiedAgain) {
    MeshRenderer& whip = MakeRenderer("whip", meat);
    MeshRenderer& mob = MakeRenderer("mob", std::make_shared<Material>("Other"));
    // The argument is already an instance. If the slot were treated as shared, the next material()
    // call would make a second copy and the two renderers would drift apart.
    mob.SetMaterial(whip.material());
    EXPECT_EQ(mob.material(), whip.material());
    EXPECT_EQ(mob.material()->name, "Meat (Instance)");
}

TEST_F(MaterialTest, EveryRendererKindInstancesEverySlot) {
    auto& skinned = scene.CreateObject("s").AddComponent<SkinnedMeshRenderer>();
    auto second = std::make_shared<Material>("Cloth");
    // Handing over the list marks both slots as owned, so reading materials() afterwards gives
    // back the same pointers.
    skinned.SetMaterials({meat, second});
    EXPECT_EQ(skinned.materials()[1], second) << "assigned materials are the renderer's own";
    auto& particles = scene.CreateObject("p").AddComponent<ParticleSystemRenderer>();
    particles.SetSharedMaterial(meat);
    // This slot was set as shared, so the plural accessor makes an instance just as material()
    // does.
    EXPECT_EQ(particles.materials()[0]->name, "Meat (Instance)");
    particles.SetTrailMaterial(second);
    // No copy is made for trails, so a change through this pointer reaches other holders of the
    // material.
    EXPECT_EQ(particles.trailMaterial(), second) << "trail materials are shared";
    auto& none = scene.CreateObject("n").AddComponent<MeshRenderer>();
    // An empty slot gives null and no default instance, so callers must check before they use the
    // result.
    EXPECT_EQ(none.material(), nullptr);
}

TEST_F(MaterialTest, MissingPropertiesReadAsZero) {
    Material m("Plain");
    EXPECT_EQ(m.color(), Vec4(1)) << "the main colour starts white";
    EXPECT_EQ(m.GetColor("_ShockColor"), Vec4(0));
    // An unset float and one set to zero read the same; HasFloat is the way to tell them apart.
    EXPECT_FLOAT_EQ(m.GetFloat("_Graycale"), 0);
    EXPECT_FALSE(m.GetTexture("_MainTex"));
    const auto before = m.version();
    m.SetFloat("_Graycale", 1);
    // Setting a property raises the version, which lets a reader notice a change by comparing
    // numbers. The size of the step is left open.
    EXPECT_GT(m.version(), before);
}

class MaterialFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderTypes();
        // The process id keeps test runs that go on at the same time out of each other's folder.
        dir = std::filesystem::temp_directory_path() / ("lashfall_material_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "textures");
        // The first 24 bytes of a 4 x 2 PNG are all the loader reads.
        const unsigned char png[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                       0,    0,   0,   4,   0,    0,    0,    2};
        // Width and height are four-byte numbers, highest byte first, at offsets 16 and 20: here 4
        // and 2. The unnamed stream closes at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(dir / "textures/face.png", std::ios::binary).write(reinterpret_cast<const char*>(png), 24);
        // Named like a picture but without the PNG signature, for the case of a texture that
        // exists and cannot be read.
        std::ofstream(dir / "textures/notes.png") << "hello";
        // The content root is shared by the whole process, so it is kept here and put back in
        // TearDown.
        previous = Assets::ContentRoot();
        Assets::SetContentRoot(dir);
    }
    void TearDown() override {
        Assets::SetContentRoot(previous);
        // Textures loaded from the temporary folder must not stay cached, or a later test could be
        // given one whose file is gone.
        Assets::ClearCache();
        std::filesystem::remove_all(dir);
    }
    std::filesystem::path dir, previous;
};

TEST_F(MaterialFileTest, ReadsNamedColoursFloatsAndTextures) {
    Json j = Json::parse(R"({"shader": "Enemy", "colors": {"_Color": "#FF800040", "_ShockColor": [0, 1, 0]},
        "floats": {"_Graycale": 0.5}, "textures": {"_MainTex": "textures/face.png"}})");
    auto m = MaterialFile::FromJson(j, "materials/enemy.json");
    // The data holds no name, so it comes from the path: "materials/enemy.json" gives "enemy".
    // That path need not exist on disk, as the data is passed in.
    EXPECT_EQ(m->name, "enemy");
    EXPECT_EQ(m->shader, "Enemy");
    // Eight hex digits are read as red, green, blue, alpha: 80 is 128 and 40 is 64, each divided
    // by 255.
    EXPECT_NEAR(m->color().g, 128 / 255.0f, 1e-6);
    EXPECT_NEAR(m->color().a, 64 / 255.0f, 1e-6);
    // Three numbers are enough for a colour; the missing alpha becomes 1.
    EXPECT_EQ(m->GetColor("_ShockColor"), Vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(m->GetFloat("_Graycale"), 0.5f);
    ASSERT_TRUE(m->mainTexture());
    EXPECT_EQ(m->mainTexture()->width, 4);
    EXPECT_EQ(m->mainTexture()->height, 2);
}

TEST_F(MaterialFileTest, FaultsNameTheFileAndTheProperty) {
    struct Case {
        const char* json;
        const char* where;
    };
    // The place is a path into the data, down to the list index: the "x" at position 1 gives
    // "/colors/_Color/1". Unknown keys are refused too, so a misspelt section is reported instead
    // of ignored.
    const Case cases[] = {
        {R"({"colors": {"_Color": "#12"}})", "/colors/_Color"},
        {R"({"colors": {"_Color": [1, "x", 0]}})", "/colors/_Color/1"},
        {R"({"floats": {"_Graycale": "grey"}})", "/floats/_Graycale"},
        {R"({"textures": {"_MainTex": "textures/missing.png"}})", "/textures/_MainTex"},
        {R"({"textures": {"_MainTex": "textures/notes.png"}})", "/textures/_MainTex"},
        {R"({"shader": ""})", "/shader"},
        {R"({"colour": {}})", "/colour"},
    };
    for (const Case& c : cases) {
        try {
            MaterialFile::FromJson(Json::parse(c.json), "materials/bad.json");
            // Reached only when nothing was thrown. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << c.json << " accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "materials/bad.json") << c.json;
            EXPECT_EQ(e.where(), c.where) << e.what();
        }
    }
}

TEST_F(MaterialFileTest, RenderersNameMaterialsAndMeshesInContentAndCopiesShareThem) {
    std::filesystem::create_directories(dir / "materials");
    std::ofstream(dir / "materials/meat.json") << R"({"name": "Meat", "colors": {"_Color": "#AA0000"}})";
    Scene scene;
    Json node = Json::parse(R"({"name": "body", "components": [
        {"type": "MeshRenderer", "mesh": "proc:capsule?radius=0.3&height=1.8", "materials": ["materials/meat.json"]}]})");
    GameObject& g = TreeBuilder(scene, "enemies/body.json").Build(node, nullptr);
    auto* r = g.GetComponent<MeshRenderer>();
    ASSERT_TRUE(r->mesh());
    // The height in the path is the whole height with both round ends, not the straight part
    // between them.
    EXPECT_NEAR(r->mesh()->bounds.size().y, 1.8f, 1e-4);
    EXPECT_EQ(r->sharedMaterial()->name, "Meat");
    // Puts an instance into the slot. If copying the object took that instance along, the copy
    // would show the name "Meat (Instance)" and carry _Graycale, which the checks below rule out.
    r->material()->SetFloat("_Graycale", 1);
    GameObject& copy = Instantiate(g);
    auto* r2 = copy.GetComponent<MeshRenderer>();
    EXPECT_EQ(r2->sharedMaterial()->name, "Meat") << "a copy starts again from the shared material";
    EXPECT_FALSE(r2->sharedMaterial()->HasFloat("_Graycale"));
}

}  // namespace
}  // namespace lf::test
