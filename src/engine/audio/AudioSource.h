#pragma once
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"

namespace lf {

class AudioSystem;

// Plays clips on its scene's mixer: one main clip (Play, Stop, Pause, loop)
// and any number of fire-and-forget one-shots over it. Changes of volume,
// pitch and loop reach playing voices at the next frame. Only an enabled
// source on an active object plays; disabling it stops everything it plays.
class AudioSource final : public Component {
public:
    LF_COMPONENT(AudioSource)

    float volume = 1;  // 0..1
    float pitch = 1;
    bool isLoop = false;
    bool isPlayOnAwake = true;  // plays the clip each time the source is enabled
    bool isMute = false;        // voices keep running, silent

    const Asset<AudioClip>& clip() const { return clip_; }
    // A new clip stops the main clip that was playing.
    void SetClip(Asset<AudioClip> clip);
    void SetClip(std::shared_ptr<AudioClip> clip) { SetClip(Asset<AudioClip>(std::move(clip), "")); }

    // Starts the main clip from the beginning (or from the time set while stopped).
    void Play();
    void Stop();  // main clip and one-shots
    void Pause();
    void UnPause();
    void PlayOneShot(const Asset<AudioClip>& oneShot, float volumeScale = 1);
    void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1) {
        PlayOneShot(Asset<AudioClip>(std::move(oneShot), ""), volumeScale);
    }

    // The main clip or a one-shot is sounding (paused does not count).
    bool isPlaying() const;
    bool isPaused() const { return isPaused_; }
    // Seconds into the main clip; 0 when it is not playing.
    float time() const;
    // Moves the playing main clip; while stopped, where the next Play starts.
    void SetTime(float seconds);

    void VisitFields(FieldVisitor& v) override;
    void VisitOperations(OperationVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Internal, called by AudioSystem.
    void PushSettings(AudioMixer& mixer);
    void ForgetEnded(const AudioMixer& mixer);
    void ReleaseVoices();

private:
    struct OneShot {
        AudioMixer::VoiceId voice;
        float volumeScale;
    };
    AudioVoiceParams MainParams() const;
    AudioVoiceParams OneShotParams(float volumeScale) const;
    AudioMixer* Mixer() const;
    bool CanPlay(const char* what) const;

    Asset<AudioClip> clip_;
    AudioSystem* system_ = nullptr;  // set while enabled
    AudioMixer::VoiceId voice_ = 0;
    std::vector<OneShot> oneShots_;
    float startTime_ = 0;
    bool isPaused_ = false;
};

}  // namespace lf
