/*
 * Turns the voices the game starts into one interleaved float stream at the device's rate. Start
 * puts a voice over a cached copy of the clip's samples and hands back an id; calls such as Stop
 * and Seek find the voice by it and do nothing once it has ended. Render has MixVoice add each
 * voice to the buffer and move its position on. Voices, master volume and halt flag are shared
 * between the threads under the mutex.
 */
#include "engine/audio/sdl/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace lf {

namespace {
// std::clamp lets NaN through, so outside values pass here first.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
}  // namespace

VoiceMixer::VoiceMixer(int outputRate, int outputChannels)
    : outputRate_(std::max(outputRate, 1)), outputChannels_(std::clamp(outputChannels, 1, 2)) {}

std::shared_ptr<const VoiceMixer::Samples> VoiceMixer::CopyOf(const std::shared_ptr<const AudioClip>& clip) {
    CacheEntry& entry = cache_[clip.get()];
    const auto cached = entry.clip.lock();
    // A new clip can get the address of one that is gone, so the key alone proves nothing: the
    // weak pointer must still lead to this very clip.
    if (cached == clip && entry.version == clip->version() && entry.samples) return entry.samples;
    auto samples = std::make_shared<Samples>();
    samples->data = clip->data();
    samples->channels = clip->channels();
    samples->frequency = clip->frequency();
    // The caller's pointer keeps this clip alive, so the sweep below cannot drop the entry just
    // written.
    entry = {clip, clip->version(), samples};
    // Entries of clips that are gone would otherwise pile up over a long session.
    std::erase_if(cache_, [](const auto& kv) { return kv.second.clip.expired(); });
    return samples;
}

AudioMixer::VoiceId VoiceMixer::Start(std::shared_ptr<const AudioClip> clip, const AudioVoiceParams& params,
                                      float startSeconds) {
    if (!clip || clip->samples() == 0) return 0;
    Voice voice;
    voice.samples = CopyOf(clip);  // outside the lock: the device thread must not wait for a copy
    voice.params = params;
    // Written as a negation so that NaN also starts at the beginning.
    if (!(startSeconds >= 0) || startSeconds >= clip->length()) startSeconds = 0;
    voice.position = static_cast<double>(startSeconds) * clip->frequency();
    std::lock_guard lock(mutex_);
    // Ids count up from 1, which leaves 0 to mean that nothing was started.
    const VoiceId id = nextId_++;
    voices_.emplace(id, std::move(voice));
    return id;
}

void VoiceMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

void VoiceMixer::SetPaused(VoiceId voice, bool isPaused) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.isPaused = isPaused;
}

void VoiceMixer::SetParams(VoiceId voice, const AudioVoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void VoiceMixer::Seek(VoiceId voice, float seconds) {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    const Samples& s = *it->second.samples;
    const double frame = static_cast<double>(Finite(seconds, 0)) * s.frequency;
    // Seeking past the end parks the voice there; the next mix ends it, or wraps it if it loops.
    it->second.position = std::clamp(frame, 0.0, s.frames());
}

bool VoiceMixer::IsActive(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    return voices_.count(voice) != 0;
}

float VoiceMixer::Position(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    return static_cast<float>(it->second.position / it->second.samples->frequency);
}

void VoiceMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    masterVolume_ = std::clamp(Finite(volume, 0), 0.0f, 1.0f);
}

void VoiceMixer::SetHalted(bool isHalted) {
    std::lock_guard lock(mutex_);
    isHalted_ = isHalted;
}

size_t VoiceMixer::activeVoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

VoiceMixer::Stereo VoiceMixer::SampleAt(const Samples& s, double position, bool isLoop) {
    const auto frames = static_cast<size_t>(s.frames());
    const auto i0 = static_cast<size_t>(position);
    size_t i1 = i0 + 1;
    // The last frame blends towards the first in a loop and towards itself otherwise, so no read
    // passes the end.
    if (i1 >= frames) i1 = isLoop ? 0 : frames - 1;
    const auto t = static_cast<float>(position - static_cast<double>(i0));
    const auto channel = [&](size_t frame, int c) { return s.data[frame * static_cast<size_t>(s.channels) + c]; };
    const auto lerp = [&](int c) { return channel(i0, c) + (channel(i1, c) - channel(i0, c)) * t; };
    const float left = lerp(0);
    const float right = s.channels > 1 ? lerp(1) : left;
    return {left, right};
}

bool VoiceMixer::MixVoice(Voice& voice, float* out, int frames) const {
    const Samples& s = *voice.samples;
    const double length = s.frames();
    const float pitch = Finite(voice.params.pitch, 1);
    if (voice.isPaused || pitch <= 0) return true;
    // Source frames per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz device steps by
    // 0.5.
    const double step = static_cast<double>(s.frequency) * pitch / outputRate_;
    const float gain = std::clamp(Finite(voice.params.volume, 0), 0.0f, 1.0f) * masterVolume_;
    for (int f = 0; f < frames; ++f) {
        if (voice.position >= length) {
            if (!voice.params.isLoop) return false;
            // Keeps the fraction past the end so that loops do not drift: 100.5 in a clip of 100
            // frames becomes 0.5.
            voice.position = std::fmod(voice.position, length);
        }
        const Stereo v = SampleAt(s, voice.position, voice.params.isLoop);
        if (outputChannels_ == 1) {
            out[f] += (v.left + v.right) * 0.5f * gain;
        } else {
            out[f * 2] += v.left * gain;
            out[f * 2 + 1] += v.right * gain;
        }
        voice.position += step;
    }
    // A voice that ran out on this buffer's last frame ends now, not at the next Render.
    if (voice.position >= length && !voice.params.isLoop) return false;
    if (voice.position >= length) voice.position = std::fmod(voice.position, length);
    return true;
}

void VoiceMixer::Render(float* out, int frames) {
    // Cleared before the halt check, so a halted mixer gives silence and not what the buffer held
    // before.
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * outputChannels_, 0.0f);
    std::lock_guard lock(mutex_);
    if (isHalted_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (MixVoice(it->second, out, frames)) {
            ++it;
        } else {
            it = voices_.erase(it);
        }
    }
}

}  // namespace lf
