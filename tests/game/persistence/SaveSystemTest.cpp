/*
 * Checks the save store through its file: what it reads, migrates, clamps, sets aside and writes.
 * A typical test places a file, loads a store over it and compares both the record in memory and
 * the text on disk, since a load can change the first and leave the second alone. Entries live in
 * store.parameters while the game runs, and SaveJson brings them into store.save and writes the
 * record. Tests that loop over cases load a new store for each one over the same directory, so
 * what one case leaves on disk matters to the next.
 */
#include "game/persistence/SaveSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <functional>

#include "SaveStoreFixture.h"
#include "engine/core/MainLoop.h"
#include "game/persistence/Base64.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/Utf16Le.h"

namespace lf::test {
namespace {

using SaveSystemTest = SaveStoreFixture;

TEST_F(SaveSystemTest, FirstStartCreatesTheFolderAndWritesTheEmptyRecord) {
    ASSERT_FALSE(std::filesystem::exists(dir.path() / "Save"));
    SaveSystem& store = LoadedStore();
    EXPECT_TRUE(store.isFileReady());
    EXPECT_EQ(store.savePatch, dir.path().string());
    ASSERT_TRUE(std::filesystem::is_directory(dir.path() / "Save"));
    // The file holds the scene's initial record, written before migration.
    EXPECT_EQ(FileRecord(), SaveData{});
    EXPECT_EQ(store.save.level, 0);
    // In memory it is migrated: versioned and with sound on.
    EXPECT_EQ(store.save.nameSave, "1.5");
    EXPECT_TRUE(store.save.isSound);
}

TEST_F(SaveSystemTest, TheSameRecordWrittenTwiceGivesIdenticalBytes) {
    SaveSystem& store = LoadedStore();
    store.save.money = 1234;
    store.parameters.Add({"Whip_Base", 1, true});
    store.SaveJson();
    const std::string first = FileText();
    store.SaveJson();
    EXPECT_EQ(FileText(), first);
    // The text goes to a sibling .tmp file first, which must be gone once the write has succeeded.
    EXPECT_FALSE(TextFile::Exists(SaveFile().string() + ".tmp"));
}

TEST_F(SaveSystemTest, ReadsTheGoldenFileAndWritesItBackByteForByte) {
    const std::string golden = DataFile("golden.save");
    PlaceText(golden);
    SaveSystem& store = LoadedStore();
    EXPECT_EQ(store.save.nameSave, "1.5");
    EXPECT_EQ(store.save.level, 12);
    EXPECT_EQ(store.save.levelId, 7);
    EXPECT_EQ(store.save.money, 34500);
    EXPECT_EQ(store.save.hapticType, 1);
    EXPECT_TRUE(store.save.isSound);
    EXPECT_FALSE(store.save.isRateUs);
    ASSERT_EQ(store.parameters.size(), 5u);
    EXPECT_EQ(*store.parameters.Find("\xe6\x89\x8b\xe5\xa5\x97_\xe7\x81\xab\xe7\x84\xb0"),
              (SaveParameter{"\xe6\x89\x8b\xe5\xa5\x97_\xe7\x81\xab\xe7\x84\xb0", 3, false}));  // 手套_火焰
    // The name ends in a four-byte UTF-8 character, which takes a surrogate pair in the UTF-16
    // text under the cipher, so the conversion is tested beyond single code units.
    EXPECT_TRUE(store.parameters.Contains("Skin\xf0\x9f\x94\xa5"));
    // The record is already at the running version, so the load changes nothing in it. Equal bytes
    // then need the same field order, spacing, entry order and encryption as in the golden file.
    store.SaveJson();
    EXPECT_EQ(FileText(), golden);
    // Pins the plain JSON as well, which tells a change of format from a change of encryption.
    EXPECT_EQ(Cipher().Decrypt(golden), DataFile("golden.json"));
}

TEST_F(SaveSystemTest, MigratesOlderRecords) {
    struct Case {
        const char* file;
        const char* version;
        const char* nameSave;
        bool isSound;
        size_t entries;
    };
    const Case cases[] = {
        {"v13.save", "1.5", "1.5", true, 0},         // 1.3 -> 1.4 drops entries, then on with sound on
        {"v13.save", "1.4", "1.4", false, 0},        // stops at 1.4: sound untouched
        {"unversioned.save", "1.5", "1.5", true, 1},  // before versioning: sound on, entries kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " to " + c.version);
        // Set before the store loads, because migration stops at the running version: the same v13
        // file ends at 1.4 in one case and at 1.5 in another.
        AppInfo::SetVersion(c.version);
        const std::string text = DataFile(c.file);
        PlaceText(text);
        SaveSystem& store = LoadedStore();
        EXPECT_EQ(store.save.nameSave, c.nameSave);
        EXPECT_EQ(store.save.isSound, c.isSound);
        EXPECT_EQ(store.parameters.size(), c.entries);
        // Entries are held twice, in the live table and in the record's list, and both must agree
        // right after the load.
        EXPECT_EQ(store.save.parameters.size(), c.entries);
        // The migrated record waits for the next write.
        EXPECT_EQ(FileText(), text);
    }
}

TEST_F(SaveSystemTest, MigrationFrom13KeepsTheScalarProgress) {
    PlaceText(DataFile("v13.save"));
    SaveSystem& store = LoadedStore();
    EXPECT_EQ(store.save.level, 40);
    EXPECT_EQ(store.save.levelId, 9);
    EXPECT_EQ(store.save.money, 1200);
    EXPECT_EQ(store.save.hapticType, 1);
    EXPECT_TRUE(store.save.isRateUs);
    // Until this write the file still holds the 1.3 record; the new version and the empty entry
    // list reach the disk only here.
    store.SaveJson();
    EXPECT_EQ(FileRecord().nameSave, "1.5");
    EXPECT_TRUE(FileRecord().parameters.empty());
}

TEST_F(SaveSystemTest, ARecordOfTheCurrentVersionIsNotMigrated) {
    SaveData saved;
    // isSound stays false in the placed record. Migration to 1.5 would turn it on, so the false
    // that comes back shows that no step ran.
    saved.nameSave = "1.5";
    saved.level = 3;
    saved.parameters = {{"a", 1, false}};
    PlaceRecord(saved);
    SaveSystem& store = LoadedStore();
    EXPECT_EQ(store.save, saved);
    EXPECT_FALSE(store.save.isSound);
}

TEST_F(SaveSystemTest, FileListsEntriesInFirstInsertionOrderLoadedOnesFirst) {
    PlaceRecord({"1.5", 1, 1, 0, 0, true, false, {{"b", 1, false}, {"a", 2, false}}});
    SaveSystem& store = LoadedStore();
    store.parameters.Add({"z", 0, false});
    store.parameters.Add({"c", 0, false});
    store.parameters.Add({"a", 9, true});  // already there: no effect
    // Replace changes the values but keeps the entry's place, so b is still first in the file, now
    // with 5 and true.
    store.parameters.Replace({"b", 5, true});
    store.SaveJson();
    const std::vector<SaveParameter> expected = {{"b", 5, true}, {"a", 2, false}, {"z", 0, false}, {"c", 0, false}};
    EXPECT_EQ(FileRecord().parameters, expected);
}

class ItemProtocolTest : public SaveStoreFixture {
protected:
    // Makes an item as the scene would hold it. Of its values, name, progress and isSelect have a
    // counterpart in a saved entry; maxProgress belongs to the scene alone.
    Parameter& Item(const char* name, int progress, int maxProgress, bool isSelect) {
        auto& p = scene.CreateObject(name).AddComponent<Parameter>();
        p.name = name;
        p.progress = progress;
        p.maxProgress = maxProgress;
        p.isSelect = isSelect;
        return p;
    }
};

TEST_F(ItemProtocolTest, LoadOrRegisterCopiesStoredEntriesAndAddsNewItems) {
    PlaceRecord({"1.5", 1, 1, 0, 0, true, false, {{"Whip_Base", 1, true}, {"Gone", 4, true}}});
    SaveSystem& store = LoadedStore();
    Parameter& stored = Item("Whip_Base", 0, 1, false);
    Parameter& fresh = Item("Whip_Fire", 0, 3, false);
    // For a name in the table the stored values win, so progress goes from 0 to 1 and isSelect
    // turns true. For an unknown name it works the other way round: the item's own 0 and false
    // become a new entry at the end.
    store.LoadOrRegister(stored);
    store.LoadOrRegister(fresh);
    EXPECT_EQ(stored.progress, 1);
    EXPECT_TRUE(stored.isSelect);
    EXPECT_EQ(stored.maxProgress, 1);  // scene data, never from the save
    // Progress 1 of 1 counts as unlocked, 0 of 3 does not.
    EXPECT_TRUE(stored.isUnlock());
    EXPECT_FALSE(fresh.isUnlock());
    store.SaveJson();
    // An entry with no item left in the scene is written back unchanged.
    const std::vector<SaveParameter> expected = {{"Whip_Base", 1, true}, {"Gone", 4, true}, {"Whip_Fire", 0, false}};
    EXPECT_EQ(FileRecord().parameters, expected);
}

TEST_F(ItemProtocolTest, WriteBackReplacesKnownEntriesAndNeverAddsANewName) {
    SaveSystem& store = LoadedStore();
    Parameter& known = Item("Mission_Kill", 0, 10, false);
    Parameter& unknown = Item("Mission_Head", 2, 10, false);
    // Registering puts the name in the table with progress 0. The other item is never registered,
    // so its WriteBack finds no entry, returns false and leaves nothing in the file.
    store.LoadOrRegister(known);
    known.progress = 7;
    known.isSelect = true;
    EXPECT_TRUE(store.WriteBack(known));
    EXPECT_FALSE(store.WriteBack(unknown));
    store.SaveJson();
    const std::vector<SaveParameter> expected = {{"Mission_Kill", 7, true}};
    EXPECT_EQ(FileRecord().parameters, expected);
}

TEST_F(SaveSystemTest, ARepeatedNameKeepsTheFirstEntry) {
    // The third entry repeats the name a with other values. The load keeps the first one, so two
    // entries remain and the next write drops the repeat from the file. Entry b has no isSelect
    // and reads as false.
    PlaceJson(R"({"nameSave":"1.5","parameters":[{"name":"a","progress":1,"isSelect":true},)"
              R"({"name":"b","progress":2},{"name":"a","progress":9,"isSelect":false}]})");
    SaveSystem& store = LoadedStore();
    ASSERT_EQ(store.parameters.size(), 2u);
    EXPECT_EQ(*store.parameters.Find("a"), (SaveParameter{"a", 1, true}));
    store.SaveJson();
    const std::vector<SaveParameter> expected = {{"a", 1, true}, {"b", 2, false}};
    EXPECT_EQ(FileRecord().parameters, expected);
}

TEST_F(SaveSystemTest, ValuesOutOfRangeAreClampedOnLoad) {
    struct Case {
        const char* json;
        int level;
        int money;
        int hapticType;
    };
    // level and money are held between 0 and INT_MAX, hapticType between 0 and 1, so 7 becomes 1
    // and -1 becomes 0. A value too large for an int, such as 99999999999, must end at INT_MAX and
    // not wrap around.
    const Case cases[] = {
        {R"({"nameSave":"1.5","level":-5,"money":-100,"hapticType":7})", 0, 0, 1},
        {R"({"nameSave":"1.5","level":3,"money":20,"hapticType":-1})", 3, 20, 0},
        {R"({"nameSave":"1.5","level":-99999999999,"money":99999999999,"hapticType":1})", 0, INT_MAX, 1},
        {R"({"nameSave":"1.5","levelId":-4,"parameters":[{"name":"a","progress":-3}]})", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        PlaceJson(c.json);
        SaveSystem& store = LoadedStore();
        EXPECT_EQ(store.save.level, c.level);
        EXPECT_EQ(store.save.money, c.money);
        EXPECT_EQ(store.save.hapticType, c.hapticType);
        // Only the last case has negative values here, levelId -4 and progress -3. The others hold
        // no entries, so the loop below does nothing for them.
        EXPECT_GE(store.save.levelId, 0);
        for (const SaveParameter& p : store.save.parameters) EXPECT_GE(p.progress, 0);
    }
}

TEST_F(SaveSystemTest, AnUnreadableFileIsKeptAsBadAndANewRecordStarts) {
    // Differs from the store's cipher in the key alone. Its output is still proper Base64 of whole
    // blocks, so the damage shows only once the text is decrypted.
    const DesCbc otherKey({0x13, 0x34, 0x57, 0x79, 0x9b, 0xbc, 0xdf, 0xf1}, settings->addSecret);
    const std::string cases[] = {
        "",                                                          // truncated to nothing
        "not base64 at all!",                                        // damaged text
        "QUJDREVGRw==",                                              // 7 bytes: not whole blocks
        Base64::Encode(otherKey.Encrypt(Utf16Le::FromUtf8("{}"))),  // another key
        Cipher().Encrypt("{\"level\":3"),                            // cut-off JSON
        Cipher().Encrypt("[3]"),                                     // not a record
        Cipher().Encrypt("{\"level\":\"12\"}"),                      // a field of the wrong kind
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        // The bad file of the case before has to go first. Otherwise this text would be kept under
        // a numbered name and the comparison below would read the older one.
        std::filesystem::remove(BadFile());
        PlaceText(text);
        SaveSystem& store = LoadedStore();
        EXPECT_TRUE(store.isFileReady());
        ASSERT_TRUE(TextFile::Exists(BadFile()));
        EXPECT_EQ(TextFile::Read(BadFile()), text);
        EXPECT_EQ(store.save.level, 0);
        // The load has already written an empty record where the damaged file was, without waiting
        // for SaveJson.
        EXPECT_EQ(FileRecord(), SaveData{});
    }
}

TEST_F(SaveSystemTest, FilesThatAreNoSaveAreSetAsideAndANewRecordStarts) {
    struct Case {
        const char* name;
        std::function<void()> place;
    };
    // Each case would trouble a reader that simply opens the file and reads to its end: a FIFO
    // with no writer blocks, /dev/zero never ends, and the last text is one byte over the store's
    // limit.
    const Case cases[] = {
        // Nesting that would exhaust the stack of the reader on every start.
        {"deep junk", [this] {
             PlaceJson("{\"junk\":" + std::string(20000, '[') + std::string(20000, ']') + ",\"level\":1}");
         }},
        {"a FIFO", [this] { ASSERT_EQ(::mkfifo(SaveFile().c_str(), 0600), 0); }},
        {"a link to /dev/zero", [this] { std::filesystem::create_symlink("/dev/zero", SaveFile()); }},
        {"over a megabyte", [this] { PlaceText(std::string(SaveSystem::kMaxFileBytes + 1, 'A')); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the bad file of the case before along with the save. remove_all deletes a link
        // itself and does not follow it. The folder is then made again by hand, because mkfifo and
        // create_symlink create no parents.
        std::filesystem::remove_all(dir.path() / "Save");
        std::filesystem::create_directories(dir.path() / "Save");
        c.place();
        SaveSystem& store = LoadedStore();
        EXPECT_TRUE(store.isFileReady());
        // Looks at the entry itself without following or opening it. Reading it back, as the test
        // above does, would block on the FIFO and never end on the link.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(BadFile())));
        EXPECT_EQ(store.save.level, 0);
        EXPECT_EQ(FileRecord(), SaveData{});
    }
}

TEST_F(SaveSystemTest, IntegersBeyondSixtyFourBitsSaturate) {
    // The range cases above still fit in 64 bits; these numbers do not. The large ones must end at
    // INT_MAX, and the negative money at its lower bound of 0.
    PlaceJson(R"({"nameSave":"1.5","level":123456789012345678901234567890,"money":-123456789012345678901234567890,)"
              R"("parameters":[{"name":"a","progress":99999999999999999999999}]})");
    SaveSystem& store = LoadedStore();
    // A number that is too large is a value to clamp, not damage, so the file is not set aside.
    EXPECT_FALSE(TextFile::Exists(BadFile()));
    EXPECT_EQ(store.save.level, INT_MAX);
    EXPECT_EQ(store.save.money, 0);
    EXPECT_EQ(store.parameters.Find("a")->progress, INT_MAX);
}

TEST_F(SaveSystemTest, ATemporaryLeftByAKilledWriteIsRemovedAtStart) {
    PlaceText(DataFile("golden.save"));
    const std::filesystem::path tmp = SaveFile().string() + ".tmp";
    // Stands for a write that was cut off before it replaced the real file. The save beside it is
    // whole, so it loads as usual, and the leftover is removed without being read as a save.
    TextFile::WriteAtomic(tmp, "half a wri");
    SaveSystem& store = LoadedStore();
    EXPECT_EQ(store.save.level, 12);
    EXPECT_FALSE(TextFile::Exists(tmp));
    EXPECT_EQ(FileText(), DataFile("golden.save"));
}

TEST_F(SaveSystemTest, ASecondBadFileDoesNotReplaceTheFirst) {
    PlaceText("first damage");
    // This load moves the text aside and writes a new record in its place. The second damaged text
    // then finds Save.save.bad taken and goes to Save.save.bad.1, so neither is lost.
    LoadedStore();
    PlaceText("second damage");
    LoadedStore();
    EXPECT_EQ(TextFile::Read(BadFile()), "first damage");
    EXPECT_EQ(TextFile::Read(BadFile(".1")), "second damage");
}

TEST_F(SaveSystemTest, AFileThatCannotBeReadIsNeverReplaced) {
    // A folder where the file should be: unreadable and impossible to keep
    // aside as a file; saving stops for the run.
    std::filesystem::create_directories(SaveFile() / "inner");
    SaveSystem& store = LoadedStore();
    EXPECT_FALSE(store.isFileReady());
    store.save.money = 5;
    // With the file not ready, the write must leave the path alone; replacing the folder would
    // destroy what is inside it.
    store.SaveJson();
    EXPECT_TRUE(std::filesystem::is_directory(SaveFile() / "inner"));
}

TEST_F(SaveSystemTest, AFailedWriteKeepsTheLastGoodFile) {
    SaveSystem& store = LoadedStore();
    store.save.money = 10;
    store.SaveJson();
    const std::string good = FileText();
    // A folder under the temporary's name makes the write fail before it reaches the real file. It
    // is created after the load, because loading clears away a leftover temporary.
    std::filesystem::create_directory(SaveFile().string() + ".tmp");
    store.save.money = 20;
    store.SaveJson();
    EXPECT_EQ(FileText(), good);
}

TEST_F(SaveSystemTest, SaveBeforeLoadLeavesTheFileAlone) {
    const std::string golden = DataFile("golden.save");
    PlaceText(golden);
    // Made but not loaded, so its record knows nothing of the file. A write now would put a nearly
    // blank record over the golden progress.
    SaveSystem& store = MakeStore();
    store.save.money = 1;
    store.SaveJson();
    EXPECT_EQ(FileText(), golden);
}

TEST_F(SaveSystemTest, WithoutUsableSettingsTheGameRunsButNothingIsWritten) {
    // Built without MakeStore, so that settings stays unset and there are no secrets to make a
    // cipher from.
    SaveSystem& store = scene.CreateObject("SaveSystem").AddComponent<SaveSystem>();
    store.Load();
    EXPECT_TRUE(store.isLoaded());
    EXPECT_FALSE(store.isFileReady());
    store.parameters.Add({"a", 1, false});
    store.SaveJson();
    // SaveJson still brings the entry into the record in memory; only the disk is left out, down
    // to the folder itself.
    EXPECT_EQ(store.save.parameters.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Save"));
}

TEST_F(SaveSystemTest, FirstFrameLoadsOnceEvenWhenTheGameFlowLoadedFirst) {
    PlaceText(DataFile("golden.save"));
    MainLoop loop(scene);
    SaveSystem& store = MakeStore();
    // The store is reachable through ins as soon as the component is added, before any frame has
    // run.
    EXPECT_EQ(SaveSystem::ins.get(), &store);
    // The game flow's first frame may come first and load early.
    SaveSystem::ins->Load();
    // Serves as a marker: the golden file holds 34500, so a second load in the first frame would
    // overwrite the 1.
    store.save.money = 1;
    loop.Frame(1.0f / 60);
    EXPECT_TRUE(store.isStarted());
    EXPECT_EQ(store.save.money, 1);
}

TEST_F(SaveSystemTest, StartLoadsOnTheFirstFrame) {
    PlaceText(DataFile("golden.save"));
    MainLoop loop(scene);
    SaveSystem& store = MakeStore();
    // Creating the store reads nothing; the file is read in the first frame.
    EXPECT_FALSE(store.isLoaded());
    loop.Frame(1.0f / 60);
    EXPECT_TRUE(store.isLoaded());
    EXPECT_EQ(store.save.level, 12);
}

TEST_F(SaveSystemTest, LogsLoadsAndSaves) {
    PlaceText(DataFile("golden.save"));
    // SetUp silences the log, so this test turns it on just for the captured part.
    Log::SetQuiet(false);
    testing::internal::CaptureStderr();
    SaveSystem& store = LoadedStore();
    store.SaveJson();
    // Ends the capture before the checks, so that a failing check can print the log it searched.
    const std::string log = testing::internal::GetCapturedStderr();
    Log::SetQuiet(true);
    EXPECT_NE(log.find("Logic.LoadJson"), std::string::npos) << log;
    EXPECT_NE(log.find("Logic.SaveJson"), std::string::npos) << log;
}

}  // namespace
}  // namespace lf::test
