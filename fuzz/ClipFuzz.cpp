/*
 * Parses each input as a content document and reads an animation clip from it, where a
 * ContentError counts as a refusal.
 */
#include "FuzzContext.h"
#include "engine/anim/AnimationClipLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "ui/fuzz.json",
                                       [](const auto& doc) { lf::AnimationClipLoader::FromJson(doc, "ui/fuzz.json"); });
    return 0;
}
