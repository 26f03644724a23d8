/*
 * Parses each input as a content document and reads a sprite description from it, letting
 * everything but a ContentError escape.
 */
#include "FuzzContext.h"
#include "engine/ui/SpriteLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "ui/fuzz.sprite.json",
                                       [](const auto& doc) { lf::SpriteLoader::FromJson(doc, "ui/fuzz.sprite.json"); });
    return 0;
}
