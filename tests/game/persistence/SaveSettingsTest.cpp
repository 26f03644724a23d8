/*
 * Checks how the save cipher's settings are read from JSON. A good file gives two blocks of eight
 * bytes, written as sixteen hex digits each; a bad one throws a ContentError that carries the file
 * name and the place of the fault.
 */
#include "game/persistence/SaveSettings.h"

#include <gtest/gtest.h>

#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "game/persistence/PersistenceTypes.h"

namespace lf::test {
namespace {

// Loads the settings the game itself uses, so an edit that leaves them with a weak key or two
// equal blocks fails here.
TEST(SaveSettingsTest, TheGamesSettingsLoadAsAnAssetWithAUsableKey) {
    RegisterPersistenceTypes();
    Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    const Asset<SaveSettings> settings = Assets::Load<SaveSettings>("config/save.json");
    ASSERT_TRUE(settings);
    EXPECT_FALSE(DesCbc::IsWeakKey(settings->secret));
    EXPECT_NE(settings->secret, settings->addSecret);
}

TEST(SaveSettingsTest, ReadsHexInEitherCase) {
    const auto settings = SaveSettings::Parse(R"({"secret":"AAC1C8BCA7515051","addSecret":"0c555fcc3828fcaa"})", "s.json");
    // Each pair of digits becomes one byte, in reading order, with capitals and small letters
    // worth the same.
    EXPECT_EQ(settings->secret, (DesCbc::Block{0xaa, 0xc1, 0xc8, 0xbc, 0xa7, 0x51, 0x50, 0x51}));
    EXPECT_EQ(settings->addSecret, (DesCbc::Block{0x0c, 0x55, 0x5f, 0xcc, 0x38, 0x28, 0xfc, 0xaa}));
}

TEST(SaveSettingsTest, RefusesBadSettingsNamingTheFileAndTheField) {
    struct Case {
        const char* json;
        const char* field;
    };
    // The wrong lengths include one digit too many as well as too few, so extra digits are not cut
    // off. An unknown field is refused too, and is itself the place named.
    const Case cases[] = {
        {R"({"addSecret":"0c555fcc3828fcaa"})", "secret"},
        {R"({"secret":"aac1c8bc","addSecret":"0c555fcc3828fcaa"})", "secret"},
        {R"({"secret":"aac1c8bca75150510","addSecret":"0c555fcc3828fcaa"})", "secret"},
        {R"({"secret":"zzc1c8bca7515051","addSecret":"0c555fcc3828fcaa"})", "secret"},
        {R"({"secret":[170,193],"addSecret":"0c555fcc3828fcaa"})", "secret"},
        {R"({"secret":"0101010101010101","addSecret":"0c555fcc3828fcaa"})", "secret"},  // weak
        {R"({"secret":"01fe01fe01fe01fe","addSecret":"0c555fcc3828fcaa"})", "secret"},  // semi-weak
        {R"({"secret":"aac1c8bca7515051"})", "addSecret"},
        {R"({"secret":"aac1c8bca7515051","addSecret":"0c55"})", "addSecret"},
        {R"({"secret":"aac1c8bca7515051","addSecret":"0c555fcc3828fcaa","salt":"x"})", "salt"},
        {R"(["secret"])", ""},
        {R"({"secret":)", "/secret"},  // cut off where the value should be
    };
    for (const Case& c : cases) {
        try {
            SaveSettings::Parse(c.json, "config/save.json");
            ADD_FAILURE() << c.json << " should be refused";
        } catch (const ContentError& e) {
            // Parse never opens this file; the name is passed in only to be reported.
            EXPECT_EQ(e.file(), "config/save.json");
            // The place is compared whole. It is empty when the document itself is of the wrong
            // kind, and begins with a slash when the text breaks off during parsing.
            EXPECT_EQ(e.where(), c.field) << c.json << " -> " << e.what();
        }
    }
}

}  // namespace
}  // namespace lf::test
