#pragma once
#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include "engine/platform/TextFile.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/flow/GameTypes.h"

namespace lf::test {

// Quiet logs, the game's types and the content tree with its physics
// settings, so templates load as the game loads them. Each of `sounds`
// stands as a short silent clip: a test hears what starts, no audio file is read.
inline void LoadGameContent(std::initializer_list<const char*> sounds) {
    Log::SetQuiet(true);
    RegisterGameTypes();
    Assets::SetContentRoot(LASHFALL_CONTENT_DIR);
    PhysicsSettings::LoadFromContent();
    for (const char* name : sounds) {
        Assets::Add<AudioClip>(std::string("sounds/") + name + ".wav",
                               AudioClip::Create(name, 441, 1, 44100));
    }
}

// Every sound the content files name ("sounds/<name>.wav").
inline const std::set<std::string>& ContentSoundNames() {
    static const std::set<std::string> names = [] {
        std::set<std::string> found;
        const std::string prefix = "sounds/";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(LASHFALL_CONTENT_DIR)) {
            if (entry.path().extension() != ".json") continue;
            const std::string text = TextFile::Read(entry.path(), 64 << 20);
            for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at + 1)) {
                const size_t start = at + prefix.size();
                const size_t end = text.find(".wav", start);
                if (end == std::string::npos || end - start > 40) continue;
                const std::string name = text.substr(start, end - start);
                if (name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == std::string::npos) found.insert(name);
            }
        }
        return found;
    }();
    return names;
}

// The same with every sound the content names standing silent, for tests
// of the whole game scene.
inline void LoadGameContentWithEverySound() {
    LoadGameContent({});
    for (const std::string& name : ContentSoundNames()) {
        Assets::Add<AudioClip>("sounds/" + name + ".wav", AudioClip::Create(name, 441, 1, 44100));
    }
}

}  // namespace lf::test
