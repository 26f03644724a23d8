/*
 * Makes audio known to the engine: the source component goes into the type registry, and clips get
 * a loader that passes .wav files to WavFile.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Asset.h"
#include "engine/core/ContentError.h"
#include "engine/core/TypeRegistry.h"

namespace lf {

namespace {
std::shared_ptr<AudioClip> LoadClip(const std::filesystem::path& file, const std::string& path) {
    // The comparison is case-sensitive, so a file ending in .WAV is refused.
    if (file.extension() != ".wav") {
        throw ContentError(path, "", "sounds are read from .wav files");
    }
    return WavFile::Load(file, path);
}
}  // namespace

void RegisterAudioTypes() {
    TypeRegistry::Add<AudioSource>();
    Assets::RegisterLoader<AudioClip>(LoadClip);
}

}  // namespace lf
