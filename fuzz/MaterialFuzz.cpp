/*
 * Hands each input that parses as a content document to the material reader; a ContentError from
 * either stage is an accepted outcome.
 */
#include "FuzzContext.h"
#include "engine/render/MaterialFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "materials/fuzz.json",
                                       [](const auto& doc) { lf::MaterialFile::FromJson(doc, "materials/fuzz.json"); });
    return 0;
}
