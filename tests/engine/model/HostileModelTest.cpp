/*
 * Checks that the reader answers a model that names a buffer outside its own folder, or nests its
 * JSON too deeply, with a ContentError. Each case is written over the same m.gltf in a temporary
 * folder and read back, and the start of the error is compared.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/ContentError.h"
#include "engine/model/GltfReader.h"
#include "engine/platform/TempDir.h"

namespace lf::test {
namespace {

// A one-triangle model whose buffer is the file `uri`, with `extras` as given.
std::string TriangleModel(const std::string& uri, const std::string& extras) {
    // The 36 bytes are 3 positions of 12 bytes each, so the buffer files must hold at least that
    // much.
    return R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                     "min": [0, 0, 0], "max": [1, 1, 0]}],
      "bufferViews": [{"buffer": 0, "byteLength": 36}],
      "buffers": [{"byteLength": 36, "uri": ")" +
           uri + R"("}], "extras": )" + extras + "}";
}

TEST(HostileModelTest, ModelsThatReachOutOrNestTooDeepAreContentErrors) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "models");
    // The outer file exists and is long enough, so its refusal cannot come from missing or short
    // data.
    std::ofstream(dir.path() / "outside.bin", std::ios::binary) << std::string(36, '\0');
    std::ofstream(dir.path() / "models" / "inside.bin", std::ios::binary) << std::string(36, '\0');
    struct Case {
        std::string json;
        std::string expected;  // the start of the error; empty: it loads
    };
    const Case cases[] = {
        {TriangleModel("inside.bin", "{}"), ""},
        {TriangleModel("../outside.bin", "{}"), "models/m.gltf: not a readable glTF 2.0 model"},
        {TriangleModel("/dev/zero", "{}"), "models/m.gltf: not a readable glTF 2.0 model"},
        // The parser's conversion of extras recurses once per level.
        {TriangleModel("inside.bin", std::string(20000, '[') + std::string(20000, ']')),
         "models/m.gltf: /extras/0/0/0/0"},
    };
    for (const Case& c : cases) {
        std::ofstream(dir.path() / "models" / "m.gltf") << c.json;
        std::string error;
        try {
            GltfReader::Read(dir.path() / "models" / "m.gltf", "models/m.gltf");
        } catch (const ContentError& e) {
            error = e.what();
        }
        // An empty expected text matches any error here, so the next check is needed to prove that
        // the first case really loads.
        EXPECT_EQ(error.substr(0, c.expected.size()), c.expected) << error.substr(0, 200);
        EXPECT_EQ(error.empty(), c.expected.empty()) << error.substr(0, 200);
    }
}

}  // namespace
}  // namespace lf::test
