/*
 * Checks that the mediation settings parser returns the application key from a valid document and
 * throws a ContentError for a faulty one, with a message that starts with the file and, where
 * there is one, the field.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ContentError.h"
#include "game/services/MediationSettings.h"

namespace lf {
namespace {

TEST(MediationSettingsTest, TheKeyIsReadAndEachFaultNamesTheFileAndTheField) {
    EXPECT_EQ(MediationSettings::Parse(R"({"androidAppKey": "abc123"})", "config/ads.json")->androidAppKey, "abc123");
    struct Case {
        const char* text;
        const char* message;
    };
    // The unknown-setting case carries a valid androidAppKey, so the extra key is its one fault.
    for (const Case c : {Case{R"({})", "config/ads.json: androidAppKey: missing"},
                         Case{R"({"androidAppKey": ""})", "config/ads.json: androidAppKey: expected the application key"},
                         Case{R"({"androidAppKey": 5})", "config/ads.json: androidAppKey: expected the application key"},
                         Case{R"({"androidAppKey": "k", "iosAppKey": "k"})", "config/ads.json: iosAppKey: no such setting"},
                         Case{R"([])", "config/ads.json: expected a JSON object"}}) {
        try {
            MediationSettings::Parse(c.text, "config/ads.json");
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const ContentError& e) {
            // Finding the text at position 0 means the message begins with it. Further detail may
            // follow.
            EXPECT_EQ(std::string(e.what()).rfind(c.message, 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace lf
