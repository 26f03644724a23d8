/*
 * Checks the way from JSON content to live objects: building a tree, resolving its references,
 * copying it, dumping it, and loading it as a cached template asset. The first fixture builds from
 * text in memory; the second writes files into a directory of its own and makes that the content
 * root. Paths starting with #root are looked up in the tree being built, those starting with a
 * slash in the scene. Bad content must end in a ContentError that names the file and the place,
 * and must leave no objects in the scene. The content root and the asset cache are shared by all
 * tests, so whoever changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "Probe.h"
#include "engine/core/ContentError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/TreeBuilder.h"
#include "engine/platform/TempDir.h"

namespace lf::test {
namespace {

using Json = nlohmann::ordered_json;

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTypes();
        // The journal is static, so entries from earlier tests would otherwise still be in it.
        Probe::journal.clear();
    }
    Scene scene;
    GameObject& Build(const char* text, Transform* parent = nullptr) {
        TreeBuilder b(scene, "enemy.json");
        return b.Build(Json::parse(text), parent);
    }
    // Turns the exception into its text so that whole messages can be compared; "no error" stands
    // for a build that went through.
    std::string BuildError(const char* text) {
        try {
            Build(text);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "no error";
    }
};

// The references point down to objects that come later in the text, so they can only be resolved
// once the children exist.
const char* kEnemy = R"({
  "name": "Enemy", "tag": "Enemy", "position": [1, 0, 2],
  "components": [{"type": "Probe", "label": "root", "count": 3, "speed": 1.5,
                  "otherGo": "#root/Body/Head", "otherProbe": "#root/Body/Head:Probe",
                  "pointsT": ["#root/Body", "#root/Body/Head"],
                  "onCount": [{"target": "#root/Body/Head:Probe", "op": "Add"}]}],
  "children": [{"name": "Body", "children": [
      {"name": "Head", "components": [{"type": "Probe", "label": "head"}]}]}]
})";

TEST_F(TemplateTest, LoadsFieldsAndWakesTheFinishedTree) {
    auto& root = Build(kEnemy);
    auto* p = root.GetComponent<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->count, 3);
    EXPECT_FLOAT_EQ(p->speed, 1.5f);
    EXPECT_EQ(root.tag, "Enemy");
    EXPECT_EQ(p->otherGo->name, "Head");
    EXPECT_EQ(p->otherProbe->label, "head");
    ASSERT_EQ(p->pointsT.size(), 2u);
    EXPECT_EQ(p->pointsT[1]->gameObject().name, "Head");
    // Awake runs once every field is in place, the label shows it.
    EXPECT_EQ(Probe::journal.front(), "root:Awake");
    // The listener has no fixed argument in the content, so Add receives the 4 passed to Invoke.
    p->onCount.Invoke(4);
    EXPECT_EQ(p->otherProbe->count, 4);
}

TEST_F(TemplateTest, CopyPointsInsideAtTheCopyAndOutsideAtTheSame) {
    auto& outside = scene.CreateObject("Outside");
    auto& original = Build(kEnemy);
    auto* p = original.GetComponent<Probe>();
    // This replaces the inside reference from the content, so the original now has one reference
    // leading out of the tree and others staying within it.
    p->otherGo = &outside;
    auto& copy = Instantiate(original);
    auto* c = copy.GetComponent<Probe>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(&copy, &original);
    EXPECT_EQ(c->otherGo.get(), &outside) << "outside reference kept";
    EXPECT_NE(c->otherProbe.get(), p->otherProbe.get());
    EXPECT_TRUE(c->otherProbe->transform().IsChildOf(copy.transform())) << "inside reference remapped";
    EXPECT_TRUE(c->pointsT[0]->IsChildOf(copy.transform()));
    c->onCount.Invoke(2);
    EXPECT_EQ(c->otherProbe->count, 2);
    EXPECT_EQ(p->otherProbe->count, 0) << "the copy's listener calls the copy";
    // Without a position given, the copy lands where the original stands.
    EXPECT_NEAR(glm::distance(copy.transform().position(), original.transform().position()), 0, 1e-5);
}

TEST_F(TemplateTest, SiblingsWithTheSameNameStayApartInCopies) {
    auto& root = Build(R"({"name": "R", "components": [{"type": "Probe", "otherGo": "#root/Leg[1]"}],
                           "children": [{"name": "Leg", "tag": "left"}, {"name": "Leg", "tag": "right"}]})");
    auto& copy = Instantiate(root);
    // The index in Leg[1] counts from zero among siblings of the same name, so it means the second
    // Leg. A copy that matched by name alone would end up at the left one.
    EXPECT_EQ(copy.GetComponent<Probe>()->otherGo->tag, "right");
}

TEST_F(TemplateTest, NestedRecordsAndDumpRoundTrip) {
    auto& g = Build(R"({"name": "Path", "components": [{"type": "Route", "typeIndex": 2,
                        "points": [{"name": "a", "position": [1, 2, 3]}, {"name": "b"}]}]})");
    auto* r = g.GetComponent<Route>();
    ASSERT_EQ(r->points.size(), 2u);
    EXPECT_EQ(r->points[0].position, Vec3(1, 2, 3));
    Json dump = DumpTree(g);
    EXPECT_EQ(dump["components"][0]["points"][1]["name"], "b");
    TreeBuilder again(scene, "dump");
    auto& g2 = again.Build(dump, nullptr);
    EXPECT_EQ(g2.GetComponent<Route>()->typeIndex, 2);
    // Dumping the rebuilt tree must give the same JSON again, which also covers fields that are
    // not checked one by one.
    EXPECT_EQ(DumpTree(g2), dump);
}

TEST_F(TemplateTest, ReferencesToTheSceneResolveByPath) {
    auto& managers = scene.CreateObject("Managers");
    auto& logic = scene.CreateObject("Logic", &managers.transform());
    logic.AddComponent<Probe>().label = "logic";
    // The leading slash starts the lookup at the scene's root objects, and the part after the
    // colon names the component wanted on the object found.
    auto& g = Build(R"({"name": "E", "components": [{"type": "Probe", "otherProbe": "/Managers/Logic:Probe"}]})");
    EXPECT_EQ(g.GetComponent<Probe>()->otherProbe->label, "logic");
}

TEST_F(TemplateTest, BadContentNamesFileAndPlace) {
    struct Case {
        const char* json;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"name": "E", "components": [{"type": "Probe", "speedd": 1}]})",
         "enemy.json: /components/0/speedd: unknown field 'speedd'"},
        {R"({"name": "E", "components": [{"type": "Probe", "count": "three"}]})",
         "enemy.json: /components/0/count: expected an integer, got a string"},
        {R"({"name": "E", "components": [{"type": "Nope"}]})", "enemy.json: /components/0/type: unknown component 'Nope'"},
        {R"({"name": "E", "children": [{"name": "C", "components": [{"type": "Probe", "otherGo": "#root/Missing"}]}]})",
         "enemy.json: /children/0/components/0/otherGo: 'E' has no child 'Missing'"},
        {R"({"name": "E", "components": [{"type": "Probe", "otherProbe": "#root/C"}], "children": [{"name": "C"}]})",
         "enemy.json: /components/0/otherProbe: '#root/C' is not (and holds no) Probe"},
        {R"({"name": "E", "components": [{"type": "Probe", "onCount": [{"target": "#root:Probe", "op": "Fly"}]}]})",
         "enemy.json: /components/0/onCount/0: Probe has no operation 'Fly'"},
        {R"({"name": "E", "layer": "NoSuchLayer"})", "enemy.json: /layer: unknown layer \"NoSuchLayer\""},
        {R"({"name": "E", "colour": 1})", "enemy.json: /colour: unknown object key 'colour'"},
    };
    // The whole message is compared: file, then the JSON path with array positions counted from
    // zero, then the reason. Rewording a message in the engine therefore breaks this test.
    for (const auto& c : cases) EXPECT_EQ(BuildError(c.json), c.expected) << c.json;
}

TEST_F(TemplateTest, FailedBuildLeavesNothingBehind) {
    size_t before = scene.objectCount();
    // The unknown type sits in the second child, so the root and child A come before it in the
    // content and must not stay behind.
    BuildError(R"({"name": "E", "children": [{"name": "A"}, {"name": "B", "components": [{"type": "Nope"}]}]})");
    EXPECT_EQ(scene.objectCount(), before);
    EXPECT_TRUE(Probe::journal.empty()) << "nothing woke";
}

TEST_F(TemplateTest, TemplateAssetsAreCheckedWhenLoaded) {
    const TempDir scratch;
    const auto& dir = scratch.path();
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before anything is loaded.
    std::ofstream(dir / "good.json") << R"({"name": "G", "components": [{"type": "Probe", "count": 1}]})";
    std::ofstream(dir / "bad.json") << R"({"name": "B", "components": [{"type": "Probe", "cnt": 1}]})";
    std::ofstream(dir / "scene.json") << R"({"objects": [{"template": "good.json", "name": "G2", "position": [0, 5, 0]}]})";
    auto oldRoot = Assets::ContentRoot();
    Assets::SetContentRoot(dir);
    // Assets are loaded by names relative to the content root, so entries cached under the old
    // root must not answer for the new one.
    Assets::ClearCache();
    auto good = Assets::Load<Template>("good.json");
    EXPECT_EQ(scene.objectCount(), 0u) << "the check builds nothing that stays";
    auto& g = Instantiate(*good, Vec3(0, 1, 0), Quat(1, 0, 0, 0));
    EXPECT_EQ(g.GetComponent<Probe>()->count, 1);
    EXPECT_FLOAT_EQ(g.transform().position().y, 1);
    try {
        Assets::Load<Template>("bad.json");
        // Records the failure without leaving the test, so the content root is still restored
        // below.
        ADD_FAILURE() << "bad template loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(std::string(e.what()), "bad.json: /components/0/cnt: unknown field 'cnt'");
    }
    // A name that climbs out of the content root is refused.
    EXPECT_THROW(Assets::Load<Template>("../outside.json"), ContentError);
    TreeBuilder sceneBuilder(scene, "scene.json");
    // Keys beside "template" override the template's own: the file says G, the built object is
    // called G2.
    auto roots = sceneBuilder.BuildScene(Template::ReadJsonFile((dir / "scene.json").string(), "scene.json"));
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name, "G2");
    EXPECT_FLOAT_EQ(roots[0]->transform().position().y, 5);
    Assets::SetContentRoot(oldRoot);
    Assets::ClearCache();
}

// Wraps an empty object in the given number of parents. A depth of 2 gives N holding N holding {},
// which is three objects in all.
std::string DeepChildren(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
    text += "{}";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}

TEST_F(TemplateTest, DeepTreesAreRefusedWithoutExhaustingTheStack) {
    // A document made in code has no nesting limit of its own; the builder
    // refuses it past its depth.
    const std::string error = BuildError(DeepChildren(15000).c_str());
    EXPECT_NE(error.find("objects nested deeper than 256 levels"), std::string::npos) << error.substr(0, 200);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test. Failure output is cut to 200 characters because the path grows with the depth.
    EXPECT_EQ(error.rfind("enemy.json: /children/0/children/0/", 0), 0u) << error.substr(0, 200);
    EXPECT_EQ(scene.objectCount(), 0u);
    // Well within the limit of 256, so ordinary nesting still builds.
    EXPECT_NO_THROW(Build(DeepChildren(100).c_str()));
}

class TemplateFilesTest : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        std::filesystem::create_directories(dir);
        oldRoot = Assets::ContentRoot();
        Assets::SetContentRoot(dir);
        // Must follow the change of root, or templates cached by earlier tests could be found
        // under the same names.
        Assets::ClearCache();
    }
    void TearDown() override {
        Assets::SetContentRoot(oldRoot);
        Assets::ClearCache();
        std::filesystem::remove_all(dir);
    }
    void Write(const char* name, const std::string& text) { std::ofstream(dir / name) << text; }
    // Returns "loaded" on success, which matches none of the expected messages.
    std::string LoadError(const char* name) {
        try {
            Assets::Load<Template>(name);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "loaded";
    }
    // The process id keeps test processes running side by side out of each other's directory.
    // Tests within one process share the name, which works because TearDown removes the directory
    // after each.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("lf_template_files_" + std::to_string(::getpid()));
    std::filesystem::path oldRoot;
};

TEST_F(TemplateFilesTest, HostileTemplatesGiveContentErrors) {
    Write("deep.json", DeepChildren(15000));
    Write("self.json", R"({"name": "S", "children": [{"template": "self.json"}]})");
    Write("ping.json", R"({"template": "pong.json"})");
    Write("pong.json", R"({"name": "P", "children": [{"template": "ping.json"}]})");
    Write("huge.json", R"({"name": "H", "position": [0, 1e400, 0]})");
    struct Case {
        const char* file;
        const char* start;
    };
    // Every file on the way puts its name and place in front of the message. For ping.json, its
    // /template leads to pong.json, whose first child leads back to ping.json, where the loop is
    // noticed. The last case fails in the parser, since 1e400 is beyond the range of a double.
    const Case cases[] = {
        {"deep.json", "deep.json: /children/0/children/0/"},
        {"self.json", "self.json: /children/0/template: self.json: contains itself"},
        {"ping.json", "ping.json: /template: pong.json: /children/0/template: ping.json: contains itself"},
        {"huge.json", "huge.json: /position/1: number overflow parsing '1e400'"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.file);
        EXPECT_EQ(error.rfind(c.start, 0), 0u) << error.substr(0, 300);
    }
}

TEST_F(TemplateFilesTest, ATemplateInsideItselfIsRefusedWhenBuilt) {
    // Added unchecked (as code may add made assets), the loop shows only at
    // the build.
    const Json self = Json::parse(R"({"name": "S", "children": [{"template": "self.json"}]})");
    // Add puts the template into the cache directly, so the check that Load makes does not run.
    Assets::Add<Template>("self.json", std::make_shared<Template>(self, "self.json"));
    TreeBuilder b(scene, "level.json");
    try {
        b.Build(Json::parse(R"({"template": "self.json"})"), nullptr);
        FAIL() << "built a template inside itself";
    } catch (const ContentError& e) {
        // The message names self.json and not level.json, because the reference that closes the
        // loop stands in the template.
        EXPECT_EQ(std::string(e.what()), "self.json: /children/0/template: 'self.json' contains itself");
    }
    EXPECT_EQ(scene.objectCount(), 0u);
}

}  // namespace
}  // namespace lf::test
