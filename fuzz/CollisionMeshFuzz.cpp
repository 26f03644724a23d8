/*
 * Turns each input into a content document and reads a collision mesh from it; only a ContentError
 * is absorbed on the way.
 */
#include "FuzzContext.h"
#include "engine/physics/CollisionMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "levels/fuzz.mesh.json",
                                       [](const auto& doc) { lf::CollisionMesh::FromJson(doc, "levels/fuzz.mesh.json"); });
    return 0;
}
