/*
 * Checks TextFile against real files in a temporary directory that belongs to each test. Writes go
 * through a neighbouring file with ".tmp" added to the name, which is why a failed write leaves
 * the old content readable and a finished one leaves nothing extra behind. Failures are expected
 * as FileError, carrying the path concerned.
 */
#include "engine/platform/TextFile.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/TempDir.h"

namespace lf::test {
namespace {

class TextFileTest : public ::testing::Test {
protected:
    std::filesystem::path Path(const char* name) const { return dir.path() / name; }
    TempDir dir;
};

TEST_F(TextFileTest, WriteThenReadGivesTheSameBytes) {
    // The explicit length keeps the zero byte in the middle from ending the string. The 15 bytes
    // are "line" with its newline (5), the zero (1), "binary" (6), two high bytes (2) and the
    // literal's own closing zero (1).
    const std::string text("line\n\0binary\xff\xfe", 15);
    TextFile::WriteAtomic(Path("a.txt"), text);
    EXPECT_EQ(TextFile::Read(Path("a.txt")), text);
}

TEST_F(TextFileTest, WriteReplacesTheOldFileAndLeavesNoTemporary) {
    TextFile::WriteAtomic(Path("a.txt"), "a much longer first version");
    // The second text is shorter, so leftover bytes of the first would show up in the read.
    TextFile::WriteAtomic(Path("a.txt"), "short");
    EXPECT_EQ(TextFile::Read(Path("a.txt")), "short");
    EXPECT_FALSE(TextFile::Exists(Path("a.txt.tmp")));
}

TEST_F(TextFileTest, FailedWriteKeepsTheLastGoodFile) {
    TextFile::WriteAtomic(Path("a.txt"), "good");
    // The temporary cannot be created where a directory stands.
    std::filesystem::create_directory(Path("a.txt.tmp"));
    try {
        TextFile::WriteAtomic(Path("a.txt"), "new");
        FAIL() << "the write should fail";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("a.txt.tmp"), std::string::npos) << e.what();
    }
    EXPECT_EQ(TextFile::Read(Path("a.txt")), "good");
}

TEST_F(TextFileTest, ReadFailuresNameTheFile) {
    std::filesystem::create_directory(Path("folder"));
    // On some platforms a directory opens like a file and only the read fails, so it is tried as
    // well as a missing file.
    for (const char* name : {"missing.txt", "folder"}) {
        try {
            TextFile::Read(Path(name));
            ADD_FAILURE() << name << " should not read";
        } catch (const FileError& e) {
            EXPECT_EQ(e.file(), Path(name));
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
    }
}

TEST_F(TextFileTest, CreateDirectoriesMakesNestedFoldersAndRefusesAFile) {
    TextFile::CreateDirectories(Path("x/y/z"));
    EXPECT_TRUE(std::filesystem::is_directory(Path("x/y/z")));
    TextFile::CreateDirectories(Path("x/y/z"));  // already there: fine
    TextFile::WriteAtomic(Path("file"), "f");
    EXPECT_THROW(TextFile::CreateDirectories(Path("file")), FileError);
}

TEST_F(TextFileTest, MoveAsideNeverOverwritesWhatWasSetAsideBefore) {
    struct Case {
        const char* content;
        const char* expectedName;
    };
    // The first free name is taken: s.bad, then s.bad.1 once s.bad exists, then s.bad.2.
    const Case cases[] = {{"first", "s.bad"}, {"second", "s.bad.1"}, {"third", "s.bad.2"}};
    for (const Case& c : cases) {
        TextFile::WriteAtomic(Path("s"), c.content);
        EXPECT_EQ(TextFile::MoveAside(Path("s"), Path("s.bad")), Path(c.expectedName));
        EXPECT_FALSE(TextFile::Exists(Path("s")));
    }
    // Reading back waits until all three moves are done, so a later move that replaced an earlier
    // file would be caught.
    for (const Case& c : cases) EXPECT_EQ(TextFile::Read(Path(c.expectedName)), c.content);
}

TEST_F(TextFileTest, MoveAsideOfAMissingFileThrows) {
    EXPECT_THROW(TextFile::MoveAside(Path("none"), Path("none.bad")), FileError);
}

}  // namespace
}  // namespace lf::test
