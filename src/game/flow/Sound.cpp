/*
 * Plays and stops clips on audio sources handed in by the caller, behind one global switch. The
 * public calls check the switch and the source, then the playing ones meet in Start, which takes a
 * reference and so relies on those checks.
 */
#include "game/flow/Sound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"

namespace lf {

// The old clip is stopped first, and the loop flag and clip are set before Play, so playback
// begins with the new settings.
void Sound::Start(AudioSource& audioSource, const Asset<AudioClip>& audioClip, bool isLoop) {
    if (audioSource.isPlaying()) audioSource.Stop();
    audioSource.isLoop = isLoop;
    audioSource.SetClip(audioClip);
    audioSource.Play();
}

void Sound::Play(AudioSource* audioSource, const Asset<AudioClip>& audioClip) {
    if (!isSound || !audioSource) return;
    Start(*audioSource, audioClip, false);
}

void Sound::Play(AudioSource* audioSource, const std::vector<Asset<AudioClip>>& audioClips) {
    if (!isSound || !audioSource || audioClips.empty()) return;
    // The upper bound is exclusive: three clips give a pick of 0, 1 or 2.
    const int pick = Random::Range(0, static_cast<int>(audioClips.size()));
    Start(*audioSource, audioClips[static_cast<size_t>(pick)], false);
}

void Sound::StartPlay(AudioSource* audioSource, const Asset<AudioClip>& audioClip) {
    if (!isSound || !audioSource) return;
    Start(*audioSource, audioClip, true);
}

void Sound::StopPlay(AudioSource* audioSource) {
    if (!isSound || !audioSource) return;
    if (audioSource->isPlaying()) audioSource->Stop();
    audioSource->isLoop = false;
}

void Sound::StopPlay(AudioSource* audioSource, const Asset<AudioClip>& audioClip) {
    if (!isSound || !audioSource) return;
    if (audioSource->isPlaying() && audioSource->clip().get() == audioClip.get()) audioSource->Stop();
    audioSource->isLoop = false;
}

}  // namespace lf
