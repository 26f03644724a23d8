#include "FuzzContext.h"
#include "FuzzFile.h"
#include "engine/model/GltfReader.h"

// The input is a glTF model's JSON (.gltf); its buffers may name data: URIs
// or files beside it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::Once();
    const auto file = lf::fuzz::FuzzFile::Write(data, size, "model.gltf");
    try {
        lf::GltfReader::Read(file, "models/fuzz.gltf");
    } catch (const lf::ContentError&) {
    }
    return 0;
}
