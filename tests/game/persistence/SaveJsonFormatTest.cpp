/*
 * Pins down the JSON form of a save: the exact text written, and how tolerant reading is. Missing
 * keys keep their defaults, unknown keys are skipped and oversized integers are clamped, but a
 * value of the wrong kind is refused with a SaveFormatError whose message names the key.
 */
#include "game/persistence/SaveJsonFormat.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/persistence/SaveFormatError.h"

namespace lf::test {
namespace {

TEST(SaveJsonFormatTest, WritesCompactJsonInFieldOrder) {
    SaveData save;
    save.nameSave = "1.5";
    save.level = 12;
    save.levelId = 7;
    save.money = -3;
    save.hapticType = 1;
    save.isSound = true;
    // The quote inside the second name has to be escaped on writing and restored on reading.
    save.parameters = {{"Whip_Base", 1, true}, {"a\"b", 0, false}};
    EXPECT_EQ(SaveJsonFormat::Write(save),
              R"({"nameSave":"1.5","level":12,"levelId":7,"money":-3,"hapticType":1,"isSound":true,)"
              R"("isRateUs":false,"parameters":[{"name":"Whip_Base","progress":1,"isSelect":true},)"
              R"({"name":"a\"b","progress":0,"isSelect":false}]})");
    EXPECT_EQ(SaveJsonFormat::Read(SaveJsonFormat::Write(save)), save);
}

TEST(SaveJsonFormatTest, WritesTheConstructedRecord) {
    // A field at its default is still written, so a new save lists every key.
    EXPECT_EQ(SaveJsonFormat::Write(SaveData{}),
              R"({"nameSave":"","level":0,"levelId":0,"money":0,"hapticType":0,"isSound":false,"isRateUs":false,)"
              R"("parameters":[]})");
}

TEST(SaveJsonFormatTest, AbsentKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    const SaveData save = SaveJsonFormat::Read(
        R"({"money":5,"future":{"x":1},"parameters":[{"name":"a","colour":"red"},{"progress":2}]})");
    SaveData expected;
    expected.money = 5;
    // The second entry has no name and still counts, with an empty one; the unknown "colour" in
    // the first changes nothing.
    expected.parameters = {{"a", 0, false}, {"", 2, false}};
    EXPECT_EQ(save, expected);
}

TEST(SaveJsonFormatTest, IntegersBeyond32BitsSaturate) {
    // The first two lie outside the 32-bit range on either side. The third is the largest unsigned
    // 64-bit number, which would turn into -1 if it were read as signed, so it has to be clamped
    // while still unsigned.
    const SaveData save = SaveJsonFormat::Read(R"({"money":99999999999,"level":-99999999999,"levelId":18446744073709551615})");
    EXPECT_EQ(save.money, INT_MAX);
    EXPECT_EQ(save.level, INT_MIN);
    EXPECT_EQ(save.levelId, INT_MAX);
}

TEST(SaveJsonFormatTest, RefusesValuesOfTheWrongKindNamingTheKey) {
    struct Case {
        const char* json;
        const char* mentions;
    };
    // Keys inside the list are named by a path with a zero-based index, so "parameters/1/progress"
    // is the second entry's progress.
    const Case cases[] = {
        {"not json", "not JSON"},
        {"[1,2]", "object"},
        {R"({"nameSave":3})", "nameSave"},
        {R"({"level":"3"})", "level"},
        {R"({"money":1.5})", "money"},
        {R"({"isSound":1})", "isSound"},
        {R"({"isRateUs":null})", "isRateUs"},
        {R"({"parameters":{}})", "parameters"},
        {R"({"parameters":[1]})", "parameters/0"},
        {R"({"parameters":[{"name":"a"},{"progress":"x"}]})", "parameters/1/progress"},
        {R"({"parameters":[{"isSelect":"yes"}]})", "parameters/0/isSelect"},
    };
    for (const Case& c : cases) {
        try {
            SaveJsonFormat::Read(c.json);
            // Reached only when Read returns without throwing.
            ADD_FAILURE() << c.json << " should be refused";
        } catch (const SaveFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << c.json << " -> " << e.what();
        }
    }
}

TEST(SaveJsonFormatTest, RefusesToWriteANameThatIsNotUtf8) {
    SaveData save;
    // The byte 0xff cannot occur in UTF-8. The failure has to come out as the format's own error,
    // the same type that reading uses.
    save.parameters = {{"bad\xff", 0, false}};
    EXPECT_THROW(SaveJsonFormat::Write(save), SaveFormatError);
}

}  // namespace
}  // namespace lf::test
