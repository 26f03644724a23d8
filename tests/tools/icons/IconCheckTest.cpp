/*
 * Checks that a drawn icon which no longer matches its sources is reported, and that a bad icon
 * list is refused. IconFolder builds a correct content folder on disk; a test leaves it alone or
 * changes one thing in it and then looks at the faults IconCheck::Run returns. The list test
 * writes a faulty list beside a valid model and reads the ContentError that loading it throws.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "engine/core/ContentError.h"
#include "engine/platform/TempDir.h"
#include "engine/render/gl/PngFile.h"
#include "tools/icons/IconCheck.h"
#include "tools/icons/IconList.h"
#include "tools/icons/IconSources.h"

namespace lf::test {
namespace {

using tools::IconCheck;
using tools::IconList;
using tools::IconSources;

void WriteText(const std::filesystem::path& file, const std::string& text) {
    // An output stream does not create folders, so they are made first. The stream is a temporary,
    // closed at the end of its statement, so the text is on disk before the next read.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

// The tests rely on two details here: "10" occurs once, as the damage, and the material is named
// as a file that IconFolder writes.
const char* kModel = R"({"name": "W", "components": [{"type": "Whip", "damage": 10}],
  "children": [{"name": "Root", "components": [{"type": "MeshRenderer", "materials": ["m.material.json"]}]}]})";

// A content folder with one listed icon, drawn (a see-through square) and recorded.
class IconFolder {
public:
    // The order counts: the list is loaded once the model it names exists, since a missing
    // template is an error, and the digest is recorded last, from the finished files.
    IconFolder() {
        WriteText(root() / "w.json", kModel);
        WriteText(root() / "m.material.json", R"({"name": "M", "shader": "Standard", "colors": {"_Color": "#FF0000"}})");
        WriteText(root() / IconList::kFile,
                  R"({"size": 32, "icons": [{"file": "w.png", "models": [{"template": "w.json", "pose": {"kind": "still"}}]}]})");
        list = IconList::Load(root());
        Draw(32);
        IconSources::Write(root(), {{"w.png", IconSources::Digest(list.icons[0], list, root())}});
    }
    const std::filesystem::path& root() const { return dir.path(); }
    std::filesystem::path Folder() const { return root() / IconList::kFolder; }
    void Draw(int size, const std::string& name = "w.png") const { PngFile::Write(Folder() / name, PixelImage(size, size)); }
    std::string Faults() const {
        std::string all;
        // The list is loaded again from disk rather than taken from the member, so a test's
        // changes to the files are what gets checked.
        for (const std::string& f : IconCheck::Run(IconList::Load(root()), root())) all += f + "\n";
        return all;
    }

    TempDir dir;
    IconList list;
};

TEST(IconCheckTest, ADrawnAndRecordedIconPasses) { EXPECT_EQ(IconFolder().Faults(), ""); }

// Only the damage changes, from 10 to 25, and the recorded digest is not renewed. An empty result
// therefore shows that the digest does not depend on that number.
TEST(IconCheckTest, AChangeOfTuningNeedsNoRedraw) {
    IconFolder folder;
    std::string model = kModel;
    model.replace(model.find("10"), 2, "25");
    WriteText(folder.root() / "w.json", model);
    EXPECT_EQ(folder.Faults(), "");
}

TEST(IconCheckTest, EachFaultIsNamed) {
    struct Case {
        const char* what;
        std::function<void(IconFolder&)> change;
        const char* fault;
    } cases[] = {
        {"missing", [](IconFolder& t) { std::filesystem::remove(t.Folder() / "w.png"); }, "ui/icons/w.png: missing"},
        {"wrong size", [](IconFolder& t) { t.Draw(24); }, "ui/icons/w.png: 24x24, expected 32x32"},
        {"opaque", [](IconFolder& t) { PngFile::Write(t.Folder() / "w.png", PixelImage(32, 32, Vec4(1))); },
         "ui/icons/w.png: the background is not see-through"},
        {"material changed",
         [](IconFolder& t) {
             // Red becomes green and nothing else differs, so the colour's value itself must count
             // in the digest.
             WriteText(t.root() / "m.material.json", R"({"name": "M", "shader": "Standard", "colors": {"_Color": "#00FF00"}})");
         },
         "ui/icons/w.png: out of date"},
        {"model changed",
         [](IconFolder& t) { WriteText(t.root() / "w.json", R"({"name": "W", "components": [{"type": "MeshRenderer"}]})"); },
         "ui/icons/w.png: out of date"},
        {"left over", [](IconFolder& t) { t.Draw(32, "old.png"); }, "ui/icons/old.png: no entry of ui/icons/icons.json draws it"},
    };
    for (const Case& c : cases) {
        // A new folder for each case keeps one case's change from causing the fault expected of
        // another.
        IconFolder fresh;
        c.change(fresh);
        // The fault is searched for as a part of the report, so further faults beside it do not
        // fail the case.
        EXPECT_NE(fresh.Faults().find(c.fault), std::string::npos) << c.what << ": " << fresh.Faults();
    }
}

TEST(IconListTest, BadEntriesAreNamedByFileAndField) {
    struct Case {
        const char* list;
        const char* fault;
    } cases[] = {
        {R"({"icons": [{"file": "../x.png", "models": [{"template": "w.json"}]}]})", "/icons/0/file"},
        {R"({"icons": [{"file": "x.png", "models": []}]})", "/icons/0/models"},
        {R"({"icons": [{"file": "x.png", "models": [{"template": "none.json"}]}]})", "/icons/0/models/0/template"},
        {R"({"icons": [{"file": "x.png", "models": [{"template": "w.json", "pose": {"kind": "spin"}}]}]})",
         "/icons/0/models/0/pose/kind"},
        {R"({"icons": [{"file": "x.png", "models": [{"template": "w.json"}]}, {"file": "x.png", "models": [{"template": "w.json"}]}]})",
         "/icons/1/file"},
        {R"({"size": 4, "icons": []})", "/size"},
        {R"({"icons": [{"file": "x.png", "colour": "#FFFFFF", "models": [{"template": "w.json"}]}]})", "colour"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        // The model is valid and present, so a case fails for the field it names and not for a
        // missing template.
        WriteText(dir.path() / "w.json", kModel);
        WriteText(dir.path() / IconList::kFile, c.list);
        try {
            IconList::Load(dir.path());
            // Reached only when loading did not throw. It records a failure without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << c.list << ": accepted";
        } catch (const ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("ui/icons/icons.json"), std::string::npos) << what;
            EXPECT_NE(what.find(c.fault), std::string::npos) << c.list << " -> " << what;
        }
    }
}

}  // namespace
}  // namespace lf::test
