/*
 * Reads remote configuration settings from each input once it parses as a content document; a
 * ContentError simply ends that input.
 */
#include "FuzzContext.h"
#include "engine/services/RemoteConfigSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "config/remote_config.json", [](const auto& doc) {
        lf::RemoteConfigSettings::FromJson(doc, "config/remote_config.json");
    });
    return 0;
}
