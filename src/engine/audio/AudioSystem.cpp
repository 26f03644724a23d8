/*
 * Keeps the list of enabled sources of a scene and drives their mixer once per frame. Sources add
 * and remove themselves as they are enabled and disabled, and the list holds Refs, so entries
 * whose source is gone are skipped or erased.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf {

AudioSystem::AudioSystem() : mixer_(std::make_shared<NullAudioBackend>()) {
    mixer_->SetMasterVolume(AudioListener::effectiveVolume());
}

AudioSystem& AudioSystem::For(Scene& scene) {
    if (auto* s = scene.GetSubsystem<AudioSystem>()) return *s;
    return scene.AddSubsystem<AudioSystem>();
}

void AudioSystem::SetMixer(std::shared_ptr<AudioMixer> mixer) {
    if (!mixer || mixer == mixer_) return;
    // Must run before the mixer is replaced: each source stops its voices through the current
    // mixer, and their ids mean nothing to the next one.
    for (auto& s : sources_) {
        if (s) s->ReleaseVoices();
    }
    mixer_ = std::move(mixer);
    mixer_->SetMasterVolume(AudioListener::effectiveVolume());
}

void AudioSystem::Register(AudioSource& source) {
    for (auto& s : sources_) {
        // A second registration would push the source's settings twice a frame.
        if (s.get() == &source) return;
    }
    sources_.emplace_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
}

void AudioSystem::BeforeUpdate() {
    // The loops below use each entry without a check, so dead ones go first.
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    mixer_->SetMasterVolume(AudioListener::effectiveVolume());
    for (auto& s : sources_) s->PushSettings(*mixer_);
    mixer_->Advance(Time::unscaledDeltaTime());
    // Follows Advance, which is where voices can run out.
    for (auto& s : sources_) s->ForgetEnded(*mixer_);
}

}  // namespace lf
