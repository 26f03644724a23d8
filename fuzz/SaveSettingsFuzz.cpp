/*
 * Reads save settings from each input as a content document, under the real file's name; a
 * ContentError is a valid answer.
 */
#include "FuzzContext.h"
#include "game/persistence/SaveSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "config/save.json",
                                       [](const auto& doc) { lf::SaveSettings::FromJson(doc, "config/save.json"); });
    return 0;
}
