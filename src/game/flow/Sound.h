#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

namespace lf {

class AudioSource;

// Every sound of the game goes through here, so that one switch silences
// them all. While the switch is off, or without a source, every operation
// does nothing, the stops included: a loop started while sound was on keeps
// playing once it is off.
class Sound {
public:
    static inline bool isSound = false;

    // Once, cutting off whatever the source was playing.
    static void Play(AudioSource* audioSource, const Asset<AudioClip>& audioClip);
    // One clip of the array, chosen uniformly; nothing for an empty array.
    static void Play(AudioSource* audioSource, const std::vector<Asset<AudioClip>>& audioClips);
    // In a loop.
    static void StartPlay(AudioSource* audioSource, const Asset<AudioClip>& audioClip);
    static void StopPlay(AudioSource* audioSource);
    // Stops the source only while it plays `audioClip`; ends looping in any case.
    static void StopPlay(AudioSource* audioSource, const Asset<AudioClip>& audioClip);

private:
    static void Start(AudioSource& audioSource, const Asset<AudioClip>& audioClip, bool isLoop);
};

}  // namespace lf
