#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/SingleInstance.h"
#include "game/persistence/DesCbc.h"
#include "game/persistence/SaveCipher.h"
#include "game/persistence/SaveData.h"
#include "game/persistence/SaveParameterMap.h"
#include "game/persistence/SaveSettings.h"

namespace lf {

class Parameter;

// Keeps the one save record and the name-to-entry map for the whole run,
// and the enciphered file "<data dir>/Save/Save.save" that mirrors it. Every
// writer changes the record (or the map) and calls SaveJson, which rewrites
// the whole file.
//
// Content sets `settings` (the cipher key pair, e.g. "config/save.json") and
// may set `save`, the record a new install starts from.
class SaveSystem : public Component, public SingleInstance<SaveSystem> {
public:
    LF_COMPONENT(SaveSystem)

    std::string savePatch;  // the persistent data directory, read by Load
    DesCbc::Block secret{};
    DesCbc::Block addSecret{};
    SaveData save;
    SaveParameterMap parameters;
    Asset<SaveSettings> settings;

    void Awake() override { ins = this; }
    void Start() override { Load(); }

    // The first-frame work: load or create the file, migrate, build the map.
    // Runs once; later calls do nothing, so the game flow may call it first
    // when its own first frame comes earlier.
    void Load();
    bool isLoaded() const { return isLoaded_; }
    // False when this run cannot keep the file (no usable key, no data
    // directory, or a file that could neither be read nor set aside).
    bool isFileReady() const { return isFileReady_; }

    void SaveJson();
    void WriteSave();
    void Initialize();
    void RefactoringSave();

    // The item protocol. Load or register: copy the stored entry into the
    // item, or add the item's values as a new entry.
    void LoadOrRegister(Parameter& item);
    // Write back: replace the item's entry; never adds a name. False when
    // the map has no such name. The caller saves afterwards.
    bool WriteBack(const Parameter& item);

    // A save file is a few kilobytes; anything this large is not one.
    static constexpr size_t kMaxFileBytes = size_t{1} << 20;

    std::filesystem::path SaveDirectory() const;
    std::filesystem::path SaveFilePath() const;

    void VisitFields(FieldVisitor& v) override {
        v("settings", settings);
        v("save", save);
    }
    void VisitOperations(OperationVisitor& v) override {
        v("Load", this, &SaveSystem::Load);
        v("SaveJson", this, &SaveSystem::SaveJson);
    }

private:
    std::string encrypt(std::string_view text) const;
    std::string decrypt(std::string_view text) const;
    void LoadJson();
    void RemoveLeftoverTemp() const;
    void CreateFileSave();
    bool PrepareCipher();
    void SetAsideBadFile(const std::string& why);
    void ClampRanges();
    void DisableFile(const std::string& why);

    std::optional<SaveCipher> cipher_;
    bool isLoaded_ = false;
    bool isFileReady_ = false;
    bool isSaveOffReported_ = false;
};

}  // namespace lf
