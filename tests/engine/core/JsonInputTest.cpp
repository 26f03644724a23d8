/*
 * Checks how content is read: which files are accepted, how many bytes and nesting levels are
 * allowed, and what an error must say. Parse throws JsonInputError with the path of the fault,
 * RegularFile::Read throws FileError with a kind, and ParseContent and ReadContent throw
 * ContentError carrying the content's file name. The file tests build their files, links and FIFOs
 * in a temporary directory.
 */
#include "engine/core/JsonInput.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <limits>

#include "engine/core/ContentError.h"
#include "engine/core/RegularFile.h"
#include "engine/platform/TempDir.h"

namespace lf::test {
namespace {

// Nested(3) gives [[[1]]].
std::string Nested(size_t depth, const char* inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// Gives the message of the refusal, or "no error" when the text was accepted, so a comparison
// fails in that case too. Exceptions of another type pass through and fail the test.
std::string ErrorOf(std::string_view text) {
    try {
        JsonInput::Parse(text);
    } catch (const JsonInputError& e) {
        return e.what();
    }
    return "no error";
}

// Path to the first element taken n times over: PathOfZeros(2) is /0/0.
std::string PathOfZeros(size_t n) {
    std::string path;
    for (size_t i = 0; i < n; ++i) path += "/0";
    return path;
}

TEST(JsonInputTest, RefusedTextNamesThePathAndTheFault) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // Paths are JSON Pointers, where ~ is written ~0 and / is written ~1, so the key b~/c appears
    // as b~0~1c. In the first case the object is level 1 and the array at /junk level 2, so the
    // array 255 zeros further down is level 257, the first one over the limit.
    const Case cases[] = {
        // Deep enough to exhaust the stack of a reader that recurses.
        {"{\"junk\":" + Nested(100000) + ",\"level\":1}",
         "/junk" + PathOfZeros(255) + ": nested deeper than 256 levels of arrays and objects"},
        {R"({"color": [1, 1e400, 0]})", "/color/1: number overflow parsing '1e400'"},
        {R"({"a": {"b~/c": -1e999}})", "/a/b~0~1c: number overflow parsing '-1e999'"},
        {R"({"a": [1, 2, x]})",
         "/a/2: parse error at line 1, column 14: syntax error while parsing value - invalid literal; last read: '2, x'"},
        {R"({"a": 1} trailing)",
         "parse error at line 1, column 12: syntax error while parsing value - invalid literal; last read: '1} tra'; "
         "expected end of input"},
        {"", "parse error at line 1, column 1: syntax error while parsing value - unexpected end of input; "
             "expected '[', '{', or a literal"},
    };
    // The first text is over 200000 characters long, so the failure message shows just its
    // beginning.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.text), c.expected) << c.text.substr(0, 80);
}

TEST(JsonInputTest, NestingUpToTheLimitIsRead) {
    EXPECT_EQ(JsonInput::Parse(Nested(256)).size(), 1u);
    // One level more than the accepted 256 must be refused, which pins the limit from both sides.
    EXPECT_NE(ErrorOf(Nested(257)), "no error");
}

TEST(JsonInputTest, IntegersBeyondSixtyFourBitsStayIntegersAtTheEndOfTheRange) {
    // Integers too large for 64 bits are clamped: the positive one to the uint64_t maximum, the
    // negative one to the int64_t minimum. 1.5e30 is written as a float and stays one.
    const auto doc = JsonInput::Parse(R"([123456789012345678901234567890, -123456789012345678901234567890, 1.5e30, 7])");
    EXPECT_TRUE(doc[0].is_number_unsigned());
    EXPECT_EQ(doc[0].get<uint64_t>(), std::numeric_limits<uint64_t>::max());
    EXPECT_TRUE(doc[1].is_number_integer());
    EXPECT_EQ(doc[1].get<int64_t>(), std::numeric_limits<int64_t>::min());
    EXPECT_TRUE(doc[2].is_number_float());
    EXPECT_EQ(doc[3].get<int>(), 7);
}

TEST(JsonInputTest, TextBeyondTheSizeLimitIsRefusedUnread) {
    // Sixteen bytes and 256 levels. The first text has 7 characters and passes; the second has 19
    // and is refused, although it is valid JSON.
    const JsonInput::Limits small{16, 256};
    EXPECT_EQ(JsonInput::Parse("[1,2,3]", small).size(), 3u);
    EXPECT_THROW(JsonInput::Parse("[1,2,3,4,5,6,7,8,9]", small), JsonInputError);
}

TEST(JsonInputTest, ContentErrorsNameTheFileAndThePath) {
    try {
        // The text is passed in directly; the second argument is the name the error has to carry.
        JsonInput::ParseContent(R"({"floats": {"glow": 1e400}})", "materials/meat.json");
        FAIL() << "1e400 should be refused";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "materials/meat.json");
        EXPECT_EQ(e.where(), "/floats/glow");
    }
}

class RegularFileTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const char* name) const { return dir.path() / name; }
    // Turns the outcome into text: the error's message, or "read" when the file was accepted.
    std::string ReadError(const std::filesystem::path& file, size_t maxBytes = 1 << 20) {
        try {
            RegularFile::Read(file, maxBytes);
        } catch (const FileError& e) {
            return e.what();
        }
        return "read";
    }
    TempDir dir;
};

TEST_F(RegularFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
    std::ofstream(Path("small.json")) << "[1]";
    // 2003 bytes of valid JSON, so its size is the one reason to refuse it under a limit of 1000.
    std::ofstream(Path("big.json")) << std::string(2000, ' ') << "[1]";
    std::filesystem::create_symlink(Path("small.json"), Path("link.json"));
    ASSERT_EQ(::mkfifo(Path("fifo.json").c_str(), 0600), 0);
    // Links are judged by their target: the one to small.json is read, the one to a device is
    // refused.
    std::filesystem::create_symlink("/dev/zero", Path("zero.json"));
    EXPECT_EQ(RegularFile::Read(Path("small.json"), 1000), "[1]");
    EXPECT_EQ(RegularFile::Read(Path("link.json"), 1000), "[1]");
    // A FIFO with no writer would block the open and the read for ever;
    // /dev/zero never ends.
    for (const char* name : {"fifo.json", "zero.json"}) {
        try {
            RegularFile::Read(Path(name), 1000);
            ADD_FAILURE() << name << " was read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), FileError::Kind::NotRegular) << e.what();
            // The message must contain the name that was asked for, so a refused link is reported
            // as zero.json and not just by its target.
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
    try {
        RegularFile::Read(Path("big.json"), 1000);
        ADD_FAILURE() << "big.json was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooLarge) << e.what();
    }
}

TEST_F(RegularFileTest, AFileThatClaimsNoSizeIsStillBounded) {
    // Files under /proc report size 0 and deliver more.
    if (!std::filesystem::exists("/proc/self/maps")) GTEST_SKIP() << "no /proc";
    // A check of the reported size alone would let this file through; the limit of 16 has to hold
    // for the bytes actually delivered.
    EXPECT_NE(ReadError("/proc/self/maps", 16), "read");
}

TEST_F(RegularFileTest, ContentFilesOfTheWrongKindAreContentErrors) {
    ASSERT_EQ(::mkfifo(Path("scene.json").c_str(), 0600), 0);
    try {
        // The first argument is the path on disk, the second the content name. The error reports
        // the second, along with the reason from the file check.
        JsonInput::ReadContent(Path("scene.json"), "scenes/game.json");
        FAIL() << "a FIFO was read";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "scenes/game.json");
        EXPECT_NE(std::string(e.what()).find("not a regular file"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace lf::test
