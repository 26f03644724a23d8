/*
 * Turns a source's play, pause and clip calls into voices on its scene's mixer, and keeps the ids
 * of those voices. Enabling connects the source to the scene's AudioSystem, which then pushes
 * settings and drops ended voices each frame; disabling stops the voices and cuts the connection.
 * A voice id of 0 means there is no main voice, and without a system there is no mixer to call.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/OperationVisitor.h"
#include "engine/core/Scene.h"

namespace lf {

namespace {
// NaN fails the comparison and becomes 0.
float Clamp01(float v) { return v >= 0 ? std::min(v, 1.0f) : 0.0f; }
}  // namespace

void AudioSource::VisitFields(FieldVisitor& v) {
    v("clip", clip_);
    v("volume", volume);
    v("pitch", pitch);
    v("isLoop", isLoop);
    v("isPlayOnAwake", isPlayOnAwake);
    v("isMute", isMute);
}

void AudioSource::VisitOperations(OperationVisitor& v) {
    v("Play", this, &AudioSource::Play);
    v("Stop", this, &AudioSource::Stop);
    v("Pause", this, &AudioSource::Pause);
    v("UnPause", this, &AudioSource::UnPause);
}

void AudioSource::OnEnable() {
    // Set before Play, which refuses to run while there is no system.
    system_ = &AudioSystem::For(gameObject().scene());
    system_->Register(*this);
    if (isPlayOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    // Comes before the system is cleared, because Stop reaches the voices through it.
    Stop();
    if (system_) system_->Unregister(*this);
    system_ = nullptr;
}

AudioMixer* AudioSource::Mixer() const { return system_ ? &system_->mixer() : nullptr; }

bool AudioSource::CanPlay(const char* what) const {
    if (system_) return true;
    Log::Warn("AudioSource '{}': {} ignored, the source is disabled", name(), what);
    return false;
}

AudioVoiceParams AudioSource::MainParams() const {
    return {isMute ? 0.0f : Clamp01(volume), pitch, isLoop};
}

AudioVoiceParams AudioSource::OneShotParams(float volumeScale) const {
    // A one-shot never loops, whatever the source's loop flag says, so it can end and be
    // forgotten. Volume 0.5 with scale 0.5 plays at 0.25.
    return {isMute ? 0.0f : Clamp01(volume) * std::max(volumeScale, 0.0f), pitch, false};
}

void AudioSource::SetClip(Asset<AudioClip> clip) {
    // Setting the same clip again leaves it playing undisturbed.
    if (clip.get() == clip_.get()) return;
    if (AudioMixer* m = Mixer(); m && voice_) m->Stop(voice_);
    voice_ = 0;
    isPaused_ = false;
    // A start time chosen for the old clip does not carry over to the new one.
    startTime_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::Play() {
    if (!CanPlay("Play")) return;
    if (!clip_) {
        Log::Warn("AudioSource '{}': Play without a clip", name());
        return;
    }
    AudioMixer& m = *Mixer();
    if (voice_) m.Stop(voice_);
    // Pause holds the one-shots along with the main clip, so clearing the flag below must release
    // them too.
    for (auto& s : oneShots_) m.SetPaused(s.voice, false);
    isPaused_ = false;
    // The exchange uses up the start time, so the following Play begins at 0 unless SetTime is
    // called again.
    voice_ = m.Start(clip_.shared(), MainParams(), std::exchange(startTime_, 0.0f));
}

// Works without a mixer too: the ids and the start time are still cleared.
void AudioSource::Stop() {
    startTime_ = 0;
    isPaused_ = false;
    AudioMixer* m = Mixer();
    if (m && voice_) m->Stop(voice_);
    voice_ = 0;
    for (auto& s : oneShots_) {
        if (m) m->Stop(s.voice);
    }
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioMixer* m = Mixer();
    if (!m || isPaused_) return;
    isPaused_ = true;
    if (voice_) m->SetPaused(voice_, true);
    for (auto& s : oneShots_) m->SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    AudioMixer* m = Mixer();
    if (!m || !isPaused_) return;
    isPaused_ = false;
    if (voice_) m->SetPaused(voice_, false);
    for (auto& s : oneShots_) m->SetPaused(s.voice, false);
}

void AudioSource::PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale) {
    if (!CanPlay("PlayOneShot")) return;
    if (!oneShot) {
        Log::Warn("AudioSource '{}': PlayOneShot without a clip", name());
        return;
    }
    AudioMixer::VoiceId id = Mixer()->Start(oneShot.shared(), OneShotParams(volumeScale), 0);
    // Id 0 means the mixer did not start a voice, so there is nothing to track. The scale is kept
    // because PushSettings works the volume out again each frame.
    if (id) oneShots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const {
    AudioMixer* m = Mixer();
    if (!m || isPaused_) return false;
    if (voice_ && m->IsActive(voice_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [m](const OneShot& s) { return m->IsActive(s.voice); });
}

float AudioSource::time() const {
    AudioMixer* m = Mixer();
    // Without an active main voice this is the time SetTime stored for the next Play.
    if (!m || !voice_ || !m->IsActive(voice_)) return startTime_;
    return m->Position(voice_);
}

void AudioSource::SetTime(float seconds) {
    // Negative, infinite and NaN times all become 0.
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    AudioMixer* m = Mixer();
    if (m && voice_ && m->IsActive(voice_)) {
        m->Seek(voice_, seconds);
        return;
    }
    startTime_ = seconds;
}

void AudioSource::PushSettings(AudioMixer& mixer) {
    if (voice_) mixer.SetParams(voice_, MainParams());
    for (auto& s : oneShots_) mixer.SetParams(s.voice, OneShotParams(s.volumeScale));
}

// Runs after the mixer has advanced, so a voice that ended this frame is dropped before its id is
// used again.
void AudioSource::ForgetEnded(const AudioMixer& mixer) {
    if (voice_ && !mixer.IsActive(voice_)) voice_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !mixer.IsActive(s.voice); });
}

void AudioSource::ReleaseVoices() {
    Stop();
}

}  // namespace lf
