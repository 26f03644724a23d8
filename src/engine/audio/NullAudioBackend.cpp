/*
 * Models playback as a map from voice id to clip, settings and position, with no sound output.
 * Start adds an entry, Advance moves the positions and erases voices that ran out, and calls with
 * an unknown id do nothing or return 0 or false.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace lf {

AudioMixer::VoiceId NullAudioBackend::Start(std::shared_ptr<const AudioClip> clip, const AudioVoiceParams& params,
                                            float startSeconds) {
    if (!clip) return 0;
    // The negated test also catches NaN. A start at or past the end goes back to the beginning.
    if (!(startSeconds >= 0) || startSeconds >= clip->length()) startSeconds = 0;
    // Recorded before the empty check, so the history also names clips without samples.
    started_.push_back(clip->name());
    // Keeps empty clips out of the map, so the length Advance wraps by is above zero.
    if (clip->samples() == 0) return 0;  // nothing to hear: over before it starts
    VoiceId id = nextId_++;
    voices_[id] = VoiceState{id, std::move(clip), params, startSeconds, false};
    return id;
}

void NullAudioBackend::Stop(VoiceId voice) { voices_.erase(voice); }

void NullAudioBackend::SetPaused(VoiceId voice, bool isPaused) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.isPaused = isPaused;
}

void NullAudioBackend::SetParams(VoiceId voice, const AudioVoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void NullAudioBackend::Seek(VoiceId voice, float seconds) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const float length = it->second.clip->length();
    // A voice moved to the very end stays active until the next Advance, which ends it or wraps it
    // to 0.
    it->second.position = std::clamp(std::isfinite(seconds) ? seconds : 0.0f, 0.0f, length);
}

bool NullAudioBackend::IsActive(VoiceId voice) const { return voices_.count(voice) != 0; }

float NullAudioBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0.0f : it->second.position;
}

void NullAudioBackend::Advance(float seconds) {
    // Zero, negative and NaN steps change nothing.
    if (!(seconds > 0)) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        VoiceState& v = it->second;
        // A pitch of 2 covers 0.5 seconds of clip in a 0.25 second step; a negative pitch counts
        // as 0.
        if (!v.isPaused) v.position += seconds * std::max(v.params.pitch, 0.0f);
        const float length = v.clip->length();
        if (v.position < length) {
            ++it;
        } else if (v.params.isLoop) {
            // Keeps the overshoot so loops stay in time: 2.25 in a 2 second clip becomes 0.25. The
            // remainder also handles a step longer than the clip.
            v.position = std::fmod(v.position, length);
            ++it;
        } else {
            // Erasing returns the next entry, so the loop does not advance the iterator here.
            it = voices_.erase(it);
        }
    }
}

std::vector<NullAudioBackend::VoiceState> NullAudioBackend::voices() const {
    std::vector<VoiceState> out;
    for (auto& [id, v] : voices_) out.push_back(v);
    return out;
}

std::vector<std::string> NullAudioBackend::PlayingClipNames() const {
    std::vector<std::string> out;
    for (auto& [id, v] : voices_) {
        if (!v.isPaused) out.push_back(v.clip->name());
    }
    return out;
}

}  // namespace lf
