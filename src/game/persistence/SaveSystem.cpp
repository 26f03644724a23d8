/*
 * Loads the save once, keeps its items in a map while the game runs, and rewrites the whole file
 * on each SaveJson. Load prepares the cipher, reads or creates the file, migrates the record and
 * then fills the map from it; saving goes the other way, from map to record to JSON to cipher
 * text. When the file cannot be used, isFileReady_ goes false and play continues in memory.
 * Damaged content is moved aside, whereas a file that could not be read or moved is left
 * untouched.
 */
#include "game/persistence/SaveSystem.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/TextFile.h"
#include "game/persistence/Parameter.h"
#include "game/persistence/SaveFormatError.h"
#include "game/persistence/SaveJsonFormat.h"

namespace lf {

namespace {

// Logs only when the value changes, so a record within its limits loads silently. Needs lo <= hi,
// as std::clamp does.
void ClampField(const char* field, int& value, int lo, int hi) {
    const int clamped = std::clamp(value, lo, hi);
    if (clamped == value) return;
    Log::Warn("Save: {} {} is out of range; set to {}", field, value, clamped);
    value = clamped;
}

}  // namespace

std::filesystem::path SaveSystem::SaveDirectory() const { return std::filesystem::path(savePatch) / "Save"; }
std::filesystem::path SaveSystem::SaveFilePath() const { return SaveDirectory() / "Save.save"; }

// Both wrappers dereference cipher_, which exists only after PrepareCipher succeeded; callers must
// have isFileReady_ true.
std::string SaveSystem::encrypt(std::string_view text) const { return cipher_->Encrypt(text); }
std::string SaveSystem::decrypt(std::string_view text) const { return cipher_->Decrypt(text); }

void SaveSystem::Load() {
    if (isLoaded_) return;
    // Set before the work, because creating a new file calls SaveJson, which refuses to run while
    // this is false.
    isLoaded_ = true;
    savePatch = AppInfo::PersistentDataPath().string();
    // Assigned before LoadJson, which may clear it again through DisableFile.
    isFileReady_ = PrepareCipher();
    if (isFileReady_) LoadJson();
    // Migration comes before Initialize because it may empty the record's item list, from which
    // the map is then built. Neither step writes the file; the result reaches disk with the next
    // SaveJson.
    if (save.nameSave != AppInfo::Version()) RefactoringSave();
    Initialize();
}

bool SaveSystem::PrepareCipher() {
    if (settings) {
        secret = settings->secret;
        addSecret = settings->addSecret;
    }
    // Tested before the cipher is built, since its constructor throws on such a key; here the game
    // carries on without saving instead.
    if (DesCbc::IsWeakKey(secret)) {
        Log::Error("SaveSystem: no usable cipher key (\"settings\" names none or a weak one); progress is not saved");
        return false;
    }
    if (savePatch.empty()) {
        Log::Error("SaveSystem: no persistent data directory (no home directory known); progress is not saved");
        return false;
    }
    cipher_.emplace(secret, addSecret);
    return true;
}

// Clearing the flag makes later SaveJson calls stop before the write, which protects a file that
// may still hold progress.
void SaveSystem::DisableFile(const std::string& why) {
    Log::Error("SaveSystem: {}; progress is not saved this run and the file is left as it is", why);
    isFileReady_ = false;
}

// Failure to delete is only logged, since loading does not depend on the temporary file.
void SaveSystem::RemoveLeftoverTemp() const {
    std::filesystem::path tmp = SaveFilePath();
    tmp += ".tmp";
    if (!TextFile::Exists(tmp)) return;
    // A write killed before its rename; the save file itself is whole.
    try {
        TextFile::RemoveIfPresent(tmp);
        Log::Warn("SaveSystem: removed {}, left by an interrupted write", tmp.string());
    } catch (const FileError& e) {
        Log::Warn("SaveSystem: {}", e.what());
    }
}

void SaveSystem::LoadJson() {
    const std::filesystem::path file = SaveFilePath();
    RemoveLeftoverTemp();
    if (!TextFile::Exists(file)) {
        CreateFileSave();
        return;
    }
    std::string text;
    try {
        text = TextFile::Read(file, kMaxFileBytes);
    } catch (const FileError& e) {
        // A FIFO, a device or an oversized file is no save; it goes aside
        // like a damaged one. Anything else might still hold the progress.
        if (e.isRefused()) {
            SetAsideBadFile(e.what());
        } else {
            DisableFile(e.what());
        }
        return;
    }
    try {
        // The record is assigned only after both deciphering and parsing succeed, so a failure
        // leaves the initial record intact for the new file.
        save = SaveJsonFormat::Read(decrypt(text));
    } catch (const SaveFormatError& e) {
        SetAsideBadFile(e.what());
        return;
    }
    // Must follow reading, which limits numbers only to the int range: a money value of -5 becomes
    // 0 and a hapticType of 7 becomes 1.
    ClampRanges();
    Log::Info("Logic.LoadJson {}", Time::time());
}

// Moves the damaged file away before a new one is written in its place. If the move fails, saving
// is switched off, because CreateFileSave would overwrite the only copy.
void SaveSystem::SetAsideBadFile(const std::string& why) {
    const std::filesystem::path file = SaveFilePath();
    Log::Error("SaveSystem: {} cannot be read: {}", file.string(), why);
    std::filesystem::path kept;
    try {
        kept = TextFile::MoveAside(file, std::filesystem::path(file.string() + ".bad"));
    } catch (const FileError& e) {
        DisableFile(e.what());
        return;
    }
    Log::Warn("SaveSystem: the unreadable file is kept as {}; a new record starts", kept.string());
    CreateFileSave();
}

// The directory has to exist before the write. SaveJson handles its own write errors, so saving
// stays on after one and the next call tries again.
void SaveSystem::CreateFileSave() {
    try {
        TextFile::CreateDirectories(SaveDirectory());
    } catch (const FileError& e) {
        DisableFile(e.what());
        return;
    }
    SaveJson();
}

void SaveSystem::ClampRanges() {
    ClampField("level", save.level, 0, INT_MAX);
    ClampField("levelId", save.levelId, 0, INT_MAX);
    ClampField("money", save.money, 0, INT_MAX);
    ClampField("hapticType", save.hapticType, 0, 1);
    // Items count up from 0; a negative count would show as such.
    for (SaveParameter& p : save.parameters) ClampField("progress", p.progress, 0, INT_MAX);
}

void SaveSystem::SaveJson() {
    if (!isLoaded_) {
        // Writing now would replace the player's file with the scene's
        // initial record.
        Log::Error("SaveSystem: SaveJson before the save was loaded; ignored");
        return;
    }
    // Done before the readiness check, so the record follows the map even when nothing can be
    // written.
    WriteSave();
    if (!isFileReady_) {
        // Reported once per run, as SaveJson is called after every change.
        if (!isSaveOffReported_) Log::Warn("SaveSystem: saving is off this run; changes stay in memory");
        isSaveOffReported_ = true;
        return;
    }
    try {
        // The text is built and enciphered before WriteAtomic is entered, so a name that is not
        // UTF-8 fails without touching the file.
        TextFile::WriteAtomic(SaveFilePath(), encrypt(SaveJsonFormat::Write(save)));
    } catch (const SaveFormatError& e) {
        Log::Error("SaveSystem: SaveJson: {}; the file keeps the last save", e.what());
        return;
    } catch (const FileError& e) {
        Log::Error("SaveSystem: SaveJson: {}; the file keeps the last save", e.what());
        return;
    }
    Log::Info("Logic.SaveJson {}", Time::time());
}

// Overwrites the record's list with the map's entries, so item changes must go through the map;
// edits made directly to save.parameters are lost here.
void SaveSystem::WriteSave() { save.parameters = parameters.entries(); }

// Rebuilds the map from the record. A repeated name is dropped from the map only, and disappears
// from the file at the next save.
void SaveSystem::Initialize() {
    parameters.Clear();
    for (const SaveParameter& entry : save.parameters) {
        if (!parameters.Add(entry)) Log::Warn("Save: \"{}\" is listed more than once; the first entry is kept", entry.name);
    }
}

void SaveSystem::RefactoringSave() {
    const std::string& version = AppInfo::Version();
    // Each pass moves the record one step. With version "1.5", a "1.3" record first loses its
    // items and becomes "1.4", then gets sound switched on and becomes "1.5". The loop ends
    // because the last branch sets the current version directly.
    while (save.nameSave != version) {
        Log::Info("Save: migrating from \"{}\" to \"{}\"", save.nameSave, version);
        if (save.nameSave == "1.3") {
            // Item entries of 1.3 do not carry over: every item starts afresh.
            parameters.Clear();
            save.parameters.clear();
            save.nameSave = "1.4";
        } else {
            // A record from before versioning (empty name) or any other version.
            save.isSound = true;
            save.nameSave = version;
        }
        Log::Info("Save: migration complete");
    }
}

// A stored entry wins over the item's scene values; only an unknown name takes them. A new entry
// stays in memory until SaveJson is called.
void SaveSystem::LoadOrRegister(Parameter& item) {
    if (const SaveParameter* stored = parameters.Find(item.name)) {
        item.SetParameter(*stored);
        return;
    }
    parameters.Add(SaveParameter(item));
}

// Returns false for an item that never went through LoadOrRegister and has no saved entry, leaving
// the map unchanged.
bool SaveSystem::WriteBack(const Parameter& item) { return parameters.Replace(SaveParameter(item)); }

}  // namespace lf
