#pragma once
#include <initializer_list>
#include <string>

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

}  // namespace lf::test
