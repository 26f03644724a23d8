/*
 * Reads an animator controller from each input that parses as a content document, with a
 * ContentError taken as an ordinary refusal.
 */
#include "FuzzContext.h"
#include "engine/anim/AnimatorControllerLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "ui/fuzz.controller.json", [](const auto& doc) {
        lf::AnimatorControllerLoader::FromJson(doc, "ui/fuzz.controller.json");
    });
    return 0;
}
