/*
 * Parses each input as a content document and reads analytics settings from it; a ContentError
 * ends the input quietly.
 */
#include "FuzzContext.h"
#include "engine/services/AnalyticsSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    lf::fuzz::FuzzContext::WithContent(data, size, "config/analytics.json", [](const auto& doc) {
        lf::AnalyticsSettings::FromJson(doc, "config/analytics.json");
    });
    return 0;
}
