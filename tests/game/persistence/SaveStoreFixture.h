/*
 * Runs a real SaveSystem over a throwaway directory and gives tests both sides of its file. The
 * Place functions build on each other, from record to JSON to encrypted text, and FileRecord
 * undoes the same steps to read back what the store wrote. A file has to be placed before
 * LoadedStore is called, because the load happens inside that call. All stores of one test share
 * the directory, the scene and the settings.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/TempDir.h"
#include "engine/platform/TextFile.h"
#include "game/persistence/PersistenceTypes.h"
#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveJsonFormat.h"
#include "game/persistence/SaveSettings.h"
#include "game/persistence/SaveSystem.h"

namespace lf::test {

// A store over a fresh data directory, with the game's cipher settings and
// version "1.5". Each MakeStore is one run of the game.
class SaveStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPersistenceTypes();
        Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
        AppInfo::SetPersistentDataPath(dir.path());
        AppInfo::SetVersion("1.5");
        Log::SetQuiet(true);
        // Loaded after the content root is set, since the path is relative to it.
        settings = Assets::Load<SaveSettings>("config/save.json");
    }
    void TearDown() override { AppInfo::ResetPersistentDataPath(); }

    SaveSystem& MakeStore() {
        auto& store = scene.CreateObject("SaveSystem").AddComponent<SaveSystem>();
        store.settings = settings;
        return store;
    }
    // Each call adds another store to the same scene, and the earlier ones stay there.
    SaveSystem& LoadedStore() {
        SaveSystem& store = MakeStore();
        store.Load();
        return store;
    }

    std::filesystem::path SaveFile() const { return dir.path() / "Save" / "Save.save"; }
    std::filesystem::path BadFile(const char* suffix = "") const {
        return dir.path() / "Save" / (std::string("Save.save.bad") + suffix);
    }
    std::string FileText() const { return TextFile::Read(SaveFile()); }
    SaveCipher Cipher() const { return SaveCipher(settings->secret, settings->addSecret); }
    SaveData FileRecord() const { return SaveJsonFormat::Read(Cipher().Decrypt(FileText())); }

    void PlaceText(const std::string& text) {
        // On a fresh directory no store has made the folder yet.
        TextFile::CreateDirectories(SaveFile().parent_path());
        TextFile::WriteAtomic(SaveFile(), text);
    }
    void PlaceJson(const std::string& json) { PlaceText(Cipher().Encrypt(json)); }
    void PlaceRecord(const SaveData& save) { PlaceJson(SaveJsonFormat::Write(save)); }
    static std::string DataFile(const char* name) {
        return TextFile::Read(std::filesystem::path(LASHFALL_TEST_DATA_DIR) / "save" / name);
    }

    // Declared before the scene, so the directory outlives the stores in it: members are destroyed
    // in reverse order.
    TempDir dir;
    Scene scene;
    Asset<SaveSettings> settings;
};

}  // namespace lf::test
