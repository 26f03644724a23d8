#pragma once

namespace lf {

// The one pair of ears of the game: a master volume and a mute switch over
// every sound of every scene (the game's sound setting can sit on it).
class AudioListener {
public:
    static float volume() { return volume_; }
    // Clamped to 0..1; NaN counts as 0.
    static void SetVolume(float volume);
    static bool isMuted() { return isMuted_; }
    static void SetMuted(bool isMuted) { isMuted_ = isMuted; }
    // What reaches the mixer: 0 while muted.
    static float effectiveVolume() { return isMuted_ ? 0.0f : volume_; }

private:
    static inline float volume_ = 1;
    static inline bool isMuted_ = false;
};

}  // namespace lf
