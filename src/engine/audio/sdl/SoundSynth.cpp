/*
 * Computes the game's sound effects as mono float samples from sines, square waves and noise, and
 * hands them out by name. A typical effect sizes a buffer in seconds, adds its layers sample by
 * sample, shapes each with a gain curve, then scales the result to a chosen peak. Noise and filter
 * state lives in locals and the seeds are fixed, so an effect comes out the same on each call. A
 * name table maps strings to the effect functions; Make runs one, Clip wraps its samples in an
 * AudioClip, and RegisterClips does that for the whole table. Samples are not cached, so each
 * request synthesises again.
 */
#include "engine/audio/sdl/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"

namespace lf {

namespace {

constexpr float kPi = 3.14159265358979f;
// The rate as a float, so times and filter coefficients divide without integer truncation. Clip
// labels its audio with the same constant, which keeps pitch and length true.
constexpr float kRate = static_cast<float>(SoundSynth::kSampleRate);

// A private noise source: sounds must not draw from (or disturb) the game's random numbers.
class Noise {
public:
    // Zero is replaced because shifts and xors of zero stay zero: the generator would return -1
    // for ever.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1) {}
    // A xorshift step followed by a mapping of the 32-bit state to -1..1. A state of 0x80000000
    // gives 0 and 0xC0000000 gives 0.5. Effects that use a draw as a random trigger rely on this
    // even spread over a range 2 wide.
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    uint32_t state_;
};

// One-pole low-pass; `cutoff` in Hz.
class LowPass {
public:
    // Moves the output a fraction `a` of the way to the input. The fraction is worked out anew on
    // each call, so callers may sweep the cutoff while the sound runs. For a positive cutoff it
    // stays between 0 and 1, so the output cannot overshoot the input.
    float Step(float in, float cutoff) {
        const float a = 1.0f - std::exp(-2.0f * kPi * cutoff / kRate);
        y_ += a * (in - y_);
        return y_;
    }

private:
    // The last output, carried from sample to sample. Each filtered layer therefore needs its own
    // LowPass, stepped once per sample in order.
    float y_ = 0;
};

// Rounds down to whole samples. The argument must not be negative, since the result is unsigned.
size_t Samples(float seconds) { return static_cast<size_t>(seconds * kRate); }
float TimeAt(size_t i) { return static_cast<float>(i) / kRate; }

// Attack then exponential decay, the shape of every struck sound.
float Envelope(float t, float attack, float decay) {
    // Rises in a straight line from 0 to 1. With an attack of 0.002, t = 0.001 gives 0.5. An
    // attack of 0 skips this branch for t >= 0, so it never divides by zero.
    if (t < attack) return t / attack;
    // `decay` is the time to fall to about 37%, not the length of the sound: after three decays
    // about 5% is left, after four about 2%.
    return std::exp(-(t - attack) / decay);
}

// Scales the buffer so its loudest sample has magnitude `peak`. Because of this the layer gains
// inside an effect only set the balance between layers; the peak decides the final level.
void Normalise(std::vector<float>& s, float peak) {
    float maxAbs = 0;
    for (float v : s) maxAbs = std::max(maxAbs, std::abs(v));
    // An empty or silent buffer is left as it is, which also avoids dividing by zero.
    if (maxAbs <= 0) return;
    for (float& v : s) v *= peak / maxAbs;
}

// Blends the tail into the head so the last sample leads into the first.
std::vector<float> CloseLoop(std::vector<float> s, size_t fade) {
    // Needs more than two fades of sound. That keeps the tail being read clear of the head being
    // overwritten, so the blend can work in place. Shorter input comes back unchanged.
    if (s.size() <= fade * 2) return s;
    const size_t body = s.size() - fade;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the head is entirely s[body], the sample that used to follow s[body - 1], so
        // the jump from the new end to the start is continuous. The head's own sound then takes
        // over across the fade. The weights add up to 1, so the blend cannot exceed the peak set
        // before it.
        s[i] = s[i] * w + s[body + i] * (1 - w);
    }
    // The tail now lives in the head and is dropped, so a loop is shorter than its source by the
    // fade: 2.1 s with a 0.1 s fade leaves about 2.0 s.
    s.resize(body);
    return s;
}

// Plays {frequency, gain} pairs, each starting `noteSeconds` after the one before. Notes are not
// cut off by the next one; they ring on to the end of the buffer and overlap.
std::vector<float> Tones(const std::vector<std::pair<float, float>>& notes, float noteSeconds, float decay) {
    // Three extra decays let the last note die away. Two notes of 0.07 s with a decay of 0.12 s
    // make 0.14 + 0.36 = 0.5 s.
    std::vector<float> s(Samples(noteSeconds * static_cast<float>(notes.size()) + decay * 3));
    for (size_t n = 0; n < notes.size(); ++n) {
        const size_t start = Samples(noteSeconds * static_cast<float>(n));
        const auto [freq, gain] = notes[n];
        for (size_t i = start; i < s.size(); ++i) {
            // Time counts from the note's own start, so its sines begin at zero and its envelope
            // at the attack.
            const float t = TimeAt(i - start);
            // The octave above at 0.3 brightens what would be a bare sine.
            const float tone = std::sin(2 * kPi * freq * t) + 0.3f * std::sin(2 * kPi * freq * 2 * t);
            s[i] += gain * tone * Envelope(t, 0.003f, decay);
        }
    }
    Normalise(s, 0.8f);
    return s;
}

}  // namespace

std::vector<float> SoundSynth::Whoosh() {
    std::vector<float> s(Samples(0.35f));
    Noise noise(11);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        // Here t is the fraction of the sound that has passed, 0 to 1, not seconds.
        const float t = TimeAt(i) / 0.35f;
        const float swell = std::sin(kPi * t);
        // The swell drives both brightness and level: the cutoff climbs from 300 Hz to 2800 Hz
        // halfway through and returns, while the squared swell keeps both ends quiet.
        s[i] = lp.Step(noise.Next(), 300 + 2500 * swell) * swell * swell;
    }
    Normalise(s, 0.7f);
    return s;
}

std::vector<float> SoundSynth::Crack() {
    std::vector<float> s(Samples(0.18f));
    Noise noise(23);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        // The noise dies faster than the 1900 Hz tone below, so the tone is what remains after the
        // first instant.
        const float snap = noise.Next() * Envelope(t, 0.0005f, 0.012f);
        const float body = std::sin(2 * kPi * 1900 * t) * Envelope(t, 0.0005f, 0.02f) * 0.4f;
        s[i] = snap + body;
    }
    Normalise(s, 0.9f);
    return s;
}

namespace {
// A blow: a falling sine thump under a short burst of filtered noise.
struct Thump {
    // The presets fill these fields by position, so changing their order would change the sounds
    // without a compile error.
    float seconds;
    uint32_t seed;
    float startHz, fallRate, restHz, thumpAttack, thumpDecay;
    float noiseCutoff, noiseAttack, noiseDecay, noiseLevel, peak;
};

std::vector<float> Blow(const Thump& p) {
    std::vector<float> s(Samples(p.seconds));
    Noise noise(p.seed);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        // The thump starts at startHz + restHz and settles on restHz at fallRate per second; for
        // Hit that is 230 Hz falling to 70 Hz. The phase is freq * t, so the pitch heard also
        // depends on how fast freq changes and dips below restHz before it settles.
        const float freq = p.startHz * std::exp(-t * p.fallRate) + p.restHz;
        const float thump = std::sin(2 * kPi * freq * t) * Envelope(t, p.thumpAttack, p.thumpDecay);
        s[i] = thump + lp.Step(noise.Next(), p.noiseCutoff) * Envelope(t, p.noiseAttack, p.noiseDecay) * p.noiseLevel;
    }
    Normalise(s, p.peak);
    return s;
}
}  // namespace

std::vector<float> SoundSynth::Hit() {
    static const Thump kHit{0.25f, 37, 160, 12, 70, 0.001f, 0.06f, 1800, 0.001f, 0.025f, 0.6f, 0.9f};
    return Blow(kHit);
}

std::vector<float> SoundSynth::HeavyHit() {
    // Against Hit, the thump is lower (155 Hz falling to 45 Hz), its decay twice as long and its
    // noise duller.
    static const Thump kHeavy{0.45f, 41, 110, 8, 45, 0.002f, 0.12f, 900, 0.001f, 0.05f, 0.7f, 0.95f};
    return Blow(kHeavy);
}

std::vector<float> SoundSynth::Coin() { return Tones({{988, 0.8f}, {1319, 1.0f}}, 0.07f, 0.12f); }
// A coin taken on the path: a bright two-note ting with a high shimmer on top.
std::vector<float> SoundSynth::CoinPickup() {
    std::vector<float> s = Tones({{1568, 0.8f}, {2093, 1.0f}}, 0.06f, 0.16f);
    const std::vector<float> shimmer = Tones({{3136, 0.5f}, {3520, 0.4f}, {4186, 0.3f}}, 0.03f, 0.08f);
    // The shimmer starts with the second note. It lasts 0.33 s and ends inside the 0.6 s of the
    // main tones; the second bound in the loop guards the buffer if either is retuned.
    const size_t at = Samples(0.06f);
    for (size_t i = 0; i < shimmer.size() && at + i < s.size(); ++i) s[at + i] += shimmer[i] * 0.35f;
    // Both parts were already scaled to 0.8, so their sum could reach 0.8 + 0.8 * 0.35 = 1.08 and
    // has to be scaled again.
    Normalise(s, 0.8f);
    return s;
}
std::vector<float> SoundSynth::Select() { return Tones({{660, 1.0f}, {880, 0.8f}}, 0.05f, 0.06f); }
std::vector<float> SoundSynth::Success() { return Tones({{523, 0.9f}, {659, 0.9f}, {784, 1.0f}}, 0.09f, 0.18f); }
// The world map opening or a level icon lighting: a rising chime.
std::vector<float> SoundSynth::MapChime() { return Tones({{523, 0.7f}, {659, 0.8f}, {784, 0.9f}, {1047, 1.0f}}, 0.055f, 0.22f); }
// One dot of a map path appearing: a short bright pluck.
std::vector<float> SoundSynth::MapDot() { return Tones({{1568, 1.0f}}, 0.02f, 0.035f); }
// The second note is lower than the first, unlike the rising pairs of Select and Coin.
std::vector<float> SoundSynth::Alert() { return Tones({{220, 1.0f}, {185, 1.0f}}, 0.1f, 0.08f); }

std::vector<float> SoundSynth::Click() {
    std::vector<float> s(Samples(0.05f));
    Noise noise(53);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        s[i] = (std::sin(2 * kPi * 2400 * t) * 0.6f + noise.Next() * 0.4f) * Envelope(t, 0.0003f, 0.006f);
    }
    Normalise(s, 0.6f);
    return s;
}

std::vector<float> SoundSynth::Alarm() {
    std::vector<float> s(Samples(1.0f));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        // The pitch changes every quarter second: 880, 660, 880, 660. At each change both tones
        // have completed whole cycles (220 and 165 in the first quarter), so the square wave
        // switches at the start of a cycle.
        const float freq = (static_cast<int>(t * 4) % 2 == 0) ? 880.0f : 660.0f;
        const float square = std::sin(2 * kPi * freq * t) > 0 ? 1.0f : -1.0f;
        // The last 50 ms fade to nothing: the factor drops below 1 once t passes 0.95. A square
        // wave has a constant magnitude, so 0.35 sets the peak directly and this effect skips
        // Normalise.
        s[i] = square * 0.35f * std::min(1.0f, (1 - t) * 20);
    }
    return s;
}

std::vector<float> SoundSynth::Explosion() {
    std::vector<float> s(Samples(1.2f));
    Noise noise(67);
    LowPass lp;
    LowPass rumble;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float n = noise.Next();
        // One noise value feeds both filters. The blast's cutoff sinks from 2700 Hz towards 200
        // Hz, while the 90 Hz rumble lasts longer; it is tripled because so narrow a filter lets
        // little of the noise through.
        s[i] = lp.Step(n, 2500 * std::exp(-t * 4) + 200) * Envelope(t, 0.002f, 0.3f) +
               rumble.Step(n, 90) * Envelope(t, 0.01f, 0.5f) * 3;
    }
    Normalise(s, 0.95f);
    return s;
}

std::vector<float> SoundSynth::FireLoop() {
    std::vector<float> s(Samples(2.1f));
    Noise noise(79);
    LowPass roar;
    float crackle = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float n = noise.Next();
        // A draw of its own decides when a crackle starts. Draws span a range 2 wide, so exceeding
        // 0.999 happens about once in 2000 samples.
        if (noise.Next() > 0.999f) crackle = 1;
        // Halves the crackle about every 138 samples. This and the trigger count samples, not
        // seconds, so both would shift with the sample rate.
        crackle *= 0.995f;
        s[i] = roar.Step(n, 500) * 1.5f + n * crackle * 0.6f;
    }
    Normalise(s, 0.6f);
    return CloseLoop(std::move(s), Samples(0.1f));
}

std::vector<float> SoundSynth::ElectricLoop() {
    std::vector<float> s(Samples(1.1f));
    Noise noise(97);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float buzz = std::sin(2 * kPi * 120 * t) > 0 ? 0.5f : -0.5f;
        // The hiss level swings between 0 and 0.6 seven times a second.
        const float hiss = noise.Next() * (0.3f + 0.3f * std::sin(2 * kPi * 7 * t));
        s[i] = buzz * 0.5f + hiss;
    }
    Normalise(s, 0.5f);
    // About 1.0 s remains, in which the 120 Hz buzz and the 7 Hz swing both complete whole cycles
    // and so meet at the seam.
    return CloseLoop(std::move(s), Samples(0.1f));
}

namespace {

// A two-pole resonator: the formants that make a buzz sound like a voice.
class Resonator {
public:
    Resonator(float freq, float bandwidth) {
        // The pole radius: a narrower bandwidth brings it closer to 1 and makes the ringing
        // longer. It stays below 1 for a positive bandwidth, which keeps the feedback from
        // growing.
        const float r = std::exp(-kPi * bandwidth / kRate);
        a1_ = 2 * r * std::cos(2 * kPi * freq / kRate);
        a2_ = -r * r;
        // Takes less of the input as the resonance sharpens, to offset its build-up.
        gain_ = 1 - r;
    }
    float Step(float in) {
        const float y = gain_ * in + a1_ * y1_ + a2_ * y2_;
        // The older output must be saved before y1_ is overwritten.
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float a1_, a2_, gain_;
    float y1_ = 0, y2_ = 0;
};

// A vowel sung on a gliding pitch with a little roughness: "oof", "argh".
std::vector<float> Voice(float seconds, float pitchFrom, float pitchTo, float formant1, float formant2, uint32_t seed,
                         float rasp) {
    std::vector<float> s(Samples(seconds));
    Noise noise(seed);
    // The first two resonances choose the vowel; the third is the same for every voice.
    Resonator f1(formant1, 90), f2(formant2, 120), f3(2600, 200);
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float u = t / seconds;
        // Squaring u holds the starting pitch early and does most of the glide late. From 190 to
        // 120 Hz the halfway pitch is 190 - 70 * 0.25 = 172.5, with a 6 Hz vibrato of 4 Hz either
        // way on top.
        const float pitch = pitchFrom + (pitchTo - pitchFrom) * u * u + 4 * std::sin(2 * kPi * 6 * t);
        // The phase is summed in cycles, so the pitch can move without a jump in the wave.
        // Wrapping it to 0..1 gives the sawtooth below its range.
        phase += pitch / kRate;
        phase -= std::floor(phase);
        const float buzz = (2 * phase - 1) + rasp * noise.Next();
        // The resonators work side by side on the same buzz, and the gains weaken the higher ones.
        const float voiced = f1.Step(buzz) * 1.0f + f2.Step(buzz) * 0.7f + f3.Step(buzz) * 0.2f;
        // A 20 ms fade-in times a falling curve that reaches zero at the end. The clamp keeps pow
        // from a negative base, which would give NaN, should rounding put u above 1.
        const float env = std::min(1.0f, t / 0.02f) * std::pow(std::max(0.0f, 1 - u), 1.5f);
        s[i] = voiced * env;
    }
    Normalise(s, 0.8f);
    return s;
}

}  // namespace

std::vector<float> SoundSynth::Cry(int variant) {
    switch (variant) {
        case 0: return Voice(0.32f, 190, 120, 620, 1150, 131, 0.25f);   // "oof"
        case 1: return Voice(0.42f, 240, 150, 780, 1250, 137, 0.35f);   // "agh"
        // Any variant other than 0 and 1 lands here, negative ones included. This is the one cry
        // whose pitch rises.
        default: return Voice(0.28f, 210, 260, 450, 1800, 139, 0.2f);  // "eh!"
    }
}

std::vector<float> SoundSynth::DeathCry() { return Voice(0.9f, 260, 90, 700, 1100, 149, 0.4f); }

std::vector<float> SoundSynth::BodyImpact() {
    std::vector<float> s(Samples(0.3f));
    Noise noise(151);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float thump = std::sin(2 * kPi * (75 + 60 * std::exp(-t * 25)) * t) * Envelope(t, 0.002f, 0.08f);
        s[i] = thump + lp.Step(noise.Next(), 900) * Envelope(t, 0.001f, 0.03f) * 0.8f;
    }
    Normalise(s, 0.85f);
    return s;
}

std::vector<float> SoundSynth::BodyImpactDead() {
    std::vector<float> s(Samples(0.5f));
    Noise noise(157);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        // Starts at 135 Hz like BodyImpact, but sinks further, to 55 Hz, and rings longer.
        const float thump = std::sin(2 * kPi * (55 + 80 * std::exp(-t * 18)) * t) * Envelope(t, 0.002f, 0.14f);
        const float crunch = lp.Step(noise.Next(), 1800 * std::exp(-t * 6) + 300) * Envelope(t, 0.001f, 0.07f);
        s[i] = thump * 1.2f + crunch;
    }
    Normalise(s, 0.95f);
    return s;
}

std::vector<float> SoundSynth::TimerBeep() { return Tones({{1760, 1.0f}}, 0.06f, 0.03f); }

// Planks giving way: a hollow knock, then a rattle of splinters snapping one after another.
std::vector<float> SoundSynth::CrateBreak() {
    std::vector<float> s(Samples(0.6f));
    Noise noise(163);
    LowPass body;
    float snap = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float knock = std::sin(2 * kPi * (180 + 120 * std::exp(-t * 30)) * t) * Envelope(t, 0.001f, 0.05f);
        // Splinters thin out with time: the chance per sample starts at about 1 in 500 and shrinks
        // by a factor of e every sixth of a second.
        if (noise.Next() > 1 - 0.004f * std::exp(-t * 6)) snap = 1;
        snap *= 0.992f;
        // Drawn apart from the trigger, because a draw that sets off a snap is always close to 1
        // and would not sound like noise.
        const float n = noise.Next();
        s[i] = knock + body.Step(n, 2200) * snap * 1.5f + n * Envelope(t, 0.001f, 0.02f) * 0.5f;
    }
    Normalise(s, 0.9f);
    return s;
}

// A heavier blast than a mob's: a deep boom, a metal clang and falling debris.
std::vector<float> SoundSynth::BarrelBlast() {
    std::vector<float> boom = Explosion();
    std::vector<float> s(Samples(1.6f));
    Noise noise(167);
    LowPass debris;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        // The explosion lasts 1.2 s and this buffer 1.6 s, so past its end it adds silence.
        const float b = i < boom.size() ? boom[i] : 0;
        const float clang = (std::sin(2 * kPi * 410 * t) + 0.5f * std::sin(2 * kPi * 1130 * t)) * Envelope(t, 0.001f, 0.12f);
        // Mostly zero, with a lone random sample about once in 500. The filter below smears each
        // into a soft tick, and the slow 0.3 s attack brings the debris in after the boom.
        const float rattle = noise.Next() > 0.996f ? noise.Next() : 0;
        s[i] = b + clang * 0.35f + debris.Step(rattle, 3000) * 6 * Envelope(t, 0.3f, 0.4f);
    }
    Normalise(s, 0.95f);
    return s;
}

// A sharp snap of rubber and a puff of air.
std::vector<float> SoundSynth::BalloonPop() {
    std::vector<float> s(Samples(0.25f));
    Noise noise(173);
    LowPass puff;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float n = noise.Next();
        // The raw noise is the snap, gone within a few hundredths of a second; the same noise
        // below 700 Hz outlasts it as the puff.
        s[i] = n * Envelope(t, 0.0002f, 0.006f) + puff.Step(n, 700) * Envelope(t, 0.002f, 0.06f) * 2.5f;
    }
    Normalise(s, 0.9f);
    return s;
}

// A blaster's shot: a bright zap falling fast in pitch over a short crack.
std::vector<float> SoundSynth::GunShot() {
    std::vector<float> s(Samples(0.32f));
    Noise noise(191);
    LowPass crack;
    float phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        // Summing the phase step by step makes the heard pitch follow the formula exactly, from
        // 1580 Hz towards 180 Hz. It is left unwrapped, since it passes only about 156 turns in
        // this short sound.
        phase += 2 * kPi * (1400 * std::exp(-t * 14) + 180) / kRate;
        const float zap = std::sin(phase) * Envelope(t, 0.001f, 0.09f);
        s[i] = zap + crack.Step(noise.Next(), 2500) * Envelope(t, 0.0005f, 0.03f) * 2.2f;
    }
    Normalise(s, 0.85f);
    return s;
}

// A bolt bursting: a fizzing snap that dies away.
std::vector<float> SoundSynth::BulletBurst() {
    std::vector<float> s(Samples(0.22f));
    Noise noise(193);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float fizz = noise.Next() * Envelope(t, 0.0005f, 0.04f);
        const float ring = std::sin(2 * kPi * 2600 * t) * Envelope(t, 0.0005f, 0.05f) * 0.3f;
        s[i] = fizz + ring;
    }
    Normalise(s, 0.8f);
    return s;
}

std::vector<float> SoundSynth::Cluck() { return Voice(0.16f, 520, 430, 900, 2100, 179, 0.5f); }
std::vector<float> SoundSynth::Squawk() { return Voice(0.55f, 700, 980, 1100, 2600, 181, 0.7f); }

// Spikes shooting up: a metallic scrape rising in pitch, ended by a thud.
std::vector<float> SoundSynth::Thorns() {
    std::vector<float> s(Samples(0.5f));
    Noise noise(191);
    LowPass scrape;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        // Climbs to 1 at 0.18 s and stays there. The same moment ends the scrape and starts the
        // thud, so the 0.18 in the lines below has to change with it.
        const float rise = std::min(1.0f, t / 0.18f);
        const float ring = std::sin(2 * kPi * (900 + 1400 * rise) * t) * (t < 0.18f ? 0.4f : 0.4f * std::exp(-(t - 0.18f) * 25));
        const float grit = scrape.Step(noise.Next(), 1500 + 3000 * rise) * (t < 0.18f ? 1.0f : std::exp(-(t - 0.18f) * 30));
        // Measured from the impact, so the sine and its envelope both start at zero and the thud
        // enters without a click.
        const float thud = t > 0.18f ? std::sin(2 * kPi * 90 * (t - 0.18f)) * Envelope(t - 0.18f, 0.002f, 0.07f) : 0;
        s[i] = ring + grit + thud * 1.2f;
    }
    Normalise(s, 0.85f);
    return s;
}

std::vector<float> SoundSynth::SwitchClunk() {
    static const Thump kClunk{0.2f, 193, 260, 20, 120, 0.001f, 0.03f, 2500, 0.0005f, 0.01f, 0.5f, 0.8f};
    return Blow(kClunk);
}

// Struck steel: inharmonic partials that ring out at different rates over
// a bright click, so it reads as metal and not as the wood of a crate.
std::vector<float> SoundSynth::Clang() {
    static const std::pair<float, float> kPartials[] = {{587, 1.0f}, {1393, 0.7f}, {2271, 0.5f}, {3119, 0.35f}};
    std::vector<float> s(Samples(0.45f));
    Noise noise(0xC1A9);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        float ring = 0;
        for (const auto& [freq, level] : kPartials) {
            // Lower partials ring longer: 587 Hz decays over 0.06 + 0.051 = 0.111 s, 3119 Hz over
            // about 0.070 s.
            ring += level * std::sin(2 * kPi * freq * t) * Envelope(t, 0.0008f, 0.06f + 30.0f / freq);
        }
        s[i] = ring + 0.6f * noise.Next() * Envelope(t, 0.0003f, 0.008f);
    }
    Normalise(s, 0.7f);
    return s;
}

// ---- the elemental whips: a swing and an impact for each element ---------------

namespace {
// The swing of a whip whose lash carries something: the plain whoosh under
// `colour`, a per-sample voice of the element scaled by the swell.
std::vector<float> Swing(uint32_t seed, const std::function<float(float t, float n)>& colour) {
    std::vector<float> s(Samples(0.4f));
    Noise noise(seed);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        // Half a sine over the whole swing; 0.4 must match the buffer length above.
        const float swell = std::sin(kPi * t / 0.4f);
        const float n = noise.Next();
        // `colour` runs once per sample, in order, with the same noise value as the whoosh, so it
        // may keep a filter of its own. It is scaled by the plain swell and the whoosh by its
        // square, which lets the element be heard earlier and later than the air.
        s[i] = lp.Step(n, 300 + 2200 * swell) * swell * swell * 0.7f + colour(t, n) * swell;
    }
    Normalise(s, 0.75f);
    return s;
}
}  // namespace

std::vector<float> SoundSynth::ZapSwing() {
    return Swing(101, [](float t, float n) {
        const float buzz = std::sin(2 * kPi * 180 * t) > 0 ? 0.25f : -0.25f;
        // Lets noise through for the first tenth of each of 37 periods a second, making sparks of
        // about 2.7 ms.
        return buzz + (std::fmod(t * 37, 1.0f) < 0.1f ? n * 0.6f : 0.0f);
    });
}

std::vector<float> SoundSynth::Zap() {
    std::vector<float> s(Samples(0.35f));
    Noise noise(103);
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float buzz = std::sin(2 * kPi * (240 + 900 * std::exp(-t * 20)) * t) > 0 ? 1.0f : -1.0f;
        // Drops to 0.4 for the second half of every sixtieth of a second, which makes the arc
        // stutter.
        const float flicker = std::fmod(t * 60, 1.0f) < 0.5f ? 1.0f : 0.4f;
        s[i] = (buzz * 0.45f + noise.Next() * 0.6f) * flicker * Envelope(t, 0.001f, 0.09f);
    }
    Normalise(s, 0.85f);
    return s;
}

std::vector<float> SoundSynth::FireSwing() {
    LowPass roar;
    // The lambda owns a copy of the filter, and `mutable` lets its state advance from sample to
    // sample.
    return Swing(107, [roar](float, float n) mutable { return roar.Step(n, 400) * 2.2f; });
}

std::vector<float> SoundSynth::FireHit() {
    std::vector<float> s(Samples(0.6f));
    Noise noise(109);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float n = noise.Next();
        const float crackle = noise.Next() > 0.995f ? 1.0f : 0.0f;
        s[i] = lp.Step(n, 1500 * std::exp(-t * 5) + 250) * Envelope(t, 0.01f, 0.18f) * 2 +
               crackle * Envelope(t, 0.01f, 0.3f);
    }
    Normalise(s, 0.85f);
    return s;
}

std::vector<float> SoundSynth::WarpSwing() {
    return Swing(113, [](float t, float) {
        return 0.35f * std::sin(2 * kPi * (90 + 260 * t) * t) * (1 + 0.5f * std::sin(2 * kPi * 11 * t));
    });
}

std::vector<float> SoundSynth::WarpHit() {
    std::vector<float> s(Samples(0.7f));
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float freq = 140 + 520 * t;  // a rising hum: the lift taking hold
        const float wobble = 1 + 0.4f * std::sin(2 * kPi * 9 * t);
        // The second tone keeps a ratio of 3:2 to the first as both rise, and the wobble moves
        // their level between 0.6 and 1.4 nine times a second.
        s[i] = (std::sin(2 * kPi * freq * t) + 0.4f * std::sin(2 * kPi * freq * 1.5f * t)) * wobble *
               Envelope(t, 0.02f, 0.25f);
    }
    Normalise(s, 0.75f);
    return s;
}

std::vector<float> SoundSynth::BubbleSwing() {
    return Swing(127, [](float t, float) {
        // Restarts 14 times a second. Each bubble sweeps upward and fades to e^-6 before the next
        // begins.
        const float phase = std::fmod(t * 14, 1.0f);
        return 0.3f * std::sin(2 * kPi * (500 + 900 * phase) * t) * std::exp(-phase * 6);
    });
}

std::vector<float> SoundSynth::BubblePop() {
    std::vector<float> s(Samples(0.3f));
    // Three pops, each higher than the last. They start 60 and 50 ms apart and are added into the
    // same buffer, so their tails overlap.
    for (const auto& [start, pitch] : {std::pair{0.0f, 700.0f}, {0.06f, 950.0f}, {0.11f, 1250.0f}}) {
        for (size_t i = Samples(start); i < s.size(); ++i) {
            const float t = TimeAt(i) - start;
            s[i] += std::sin(2 * kPi * pitch * (1 + 3 * t) * t) * Envelope(t, 0.001f, 0.03f);
        }
    }
    Normalise(s, 0.8f);
    return s;
}

std::vector<float> SoundSynth::BladeSwing() {
    // Swing multiplies this by its swell again, so the whistle follows the squared swell and peaks
    // sharply in the middle.
    return Swing(131, [](float t, float) { return 0.2f * std::sin(2 * kPi * 3100 * t) * std::sin(kPi * t / 0.4f); });
}

std::vector<float> SoundSynth::BladeCut() {
    std::vector<float> s(Samples(0.5f));
    Noise noise(137);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float ring = (std::sin(2 * kPi * 2650 * t) + 0.6f * std::sin(2 * kPi * 4120 * t)) * Envelope(t, 0.001f, 0.14f);
        const float slice = lp.Step(noise.Next(), 5000) * Envelope(t, 0.002f, 0.04f);
        s[i] = ring * 0.5f + slice;
    }
    Normalise(s, 0.85f);
    return s;
}

std::vector<float> SoundSynth::BlastCrack() {
    std::vector<float> s(Samples(0.5f));
    Noise noise(139);
    LowPass rumble;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float n = noise.Next();
        s[i] = n * Envelope(t, 0.0005f, 0.02f) + rumble.Step(n, 150) * Envelope(t, 0.005f, 0.15f) * 3;
    }
    Normalise(s, 0.9f);
    return s;
}

// A rocket leaving the lash: the ignition's pop, then a roaring hiss that
// rises and thins away as it flies off.
std::vector<float> SoundSynth::RocketLaunch() {
    std::vector<float> s(Samples(0.7f));
    Noise noise(211);
    LowPass roar;
    LowPass pop;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float n = noise.Next();
        // The cutoff opens from 900 Hz to about 3350 Hz while the level falls, so the hiss grows
        // thinner as it fades.
        const float hiss = roar.Step(n, 900 + 3500 * t) * Envelope(t, 0.03f, 0.28f);
        const float thump = pop.Step(n, 160) * Envelope(t, 0.001f, 0.05f) * 4;
        s[i] = hiss * 1.4f + thump;
    }
    Normalise(s, 0.85f);
    return s;
}

// A rocket in flight: a steady jet's hiss over a low flutter; it loops.
std::vector<float> SoundSynth::RocketFlight() {
    std::vector<float> s(Samples(1.2f));
    Noise noise(223);
    LowPass jet;
    LowPass body;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float n = noise.Next();
        const float flutter = 0.8f + 0.2f * std::sin(2 * kPi * 15 * t);
        // The flutter moves the level between 0.6 and 1. The low band is boosted more because a
        // 220 Hz filter keeps less of the noise.
        s[i] = (jet.Step(n, 2600) * 0.8f + body.Step(n, 220) * 2.2f) * flutter;
    }
    Normalise(s, 0.5f);
    return CloseLoop(std::move(s), Samples(0.1f));
}

// A target locked on: two quick rising beeps.
std::vector<float> SoundSynth::RocketLock() { return Tones({{1320, 0.9f}, {1760, 1.0f}}, 0.045f, 0.04f); }

// The chain flies out: a rush of air under the rattle of links.
std::vector<float> SoundSynth::ChainSwing() {
    return Swing(149, [](float t, float n) {
        // On for the first 18% of each of 46 periods a second: clicks of about 4 ms, one per link.
        const float rattle = std::fmod(t * 46, 1.0f) < 0.18f ? 1.0f : 0.0f;
        return rattle * (0.35f * std::sin(2 * kPi * 3400 * t) + 0.3f * n);
    });
}

// The sting goes in: a hard click, a short wet thud and a hiss of venom.
std::vector<float> SoundSynth::Sting() {
    std::vector<float> s(Samples(0.45f));
    Noise noise(151);
    LowPass thud;
    LowPass hiss;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float n = noise.Next();
        const float click = n * Envelope(t, 0.0003f, 0.006f);
        const float body = (std::sin(2 * kPi * (190 - 120 * t) * t) + thud.Step(n, 400)) * Envelope(t, 0.002f, 0.07f);
        // Subtracting the low-passed noise from the noise itself leaves the part above roughly
        // 3000 Hz, a high-pass built from the same filter.
        const float venom = (n - hiss.Step(n, 3000)) * Envelope(t, 0.03f, 0.12f) * 0.25f;
        s[i] = click * 1.5f + body * 0.8f + venom;
    }
    Normalise(s, 0.85f);
    return s;
}

// A body thrown off the chain: a heavy, falling swoosh.
std::vector<float> SoundSynth::StingThrow() {
    std::vector<float> s(Samples(0.5f));
    Noise noise(157);
    LowPass lp;
    for (size_t i = 0; i < s.size(); ++i) {
        const float t = TimeAt(i);
        const float swell = std::sin(kPi * t / 0.5f);
        // The cutoff slides from 1600 Hz down to 400 Hz, which gives the swoosh its fall.
        s[i] = lp.Step(noise.Next(), 1600 - 1200 * t / 0.5f) * swell * swell;
    }
    Normalise(s, 0.8f);
    return s;
}

std::vector<float> SoundSynth::ChestOpen() {
    std::vector<float> s(Samples(1.1f));
    Noise noise(211);
    LowPass lp;
    // The creak: a low, wavering buzz through the first quarter second.
    for (size_t i = 0; i < Samples(0.3f); ++i) {
        const float t = TimeAt(i);
        const float freq = 140 + 60 * std::sin(2 * kPi * 7 * t);
        // The sign of a sine makes a square wave, and the 900 Hz filter below dulls its edges.
        const float buzz = std::sin(2 * kPi * freq * t) > 0 ? 1.0f : -1.0f;
        s[i] = (lp.Step(buzz, 900) * 0.5f + noise.Next() * 0.08f) * Envelope(t, 0.02f, 0.12f);
    }
    // The chime: a rising major arpeggio with a sparkle on top.
    const std::vector<float> chime = Tones({{784, 0.7f}, {988, 0.8f}, {1175, 0.9f}, {1568, 1.0f}}, 0.08f, 0.3f);
    const size_t at = Samples(0.22f);
    // The chime is 0.32 + 0.9 = 1.22 s long and starts at 0.22 s, so it runs past the 1.1 s
    // buffer; the second bound cuts it there.
    for (size_t i = 0; i < chime.size() && at + i < s.size(); ++i) s[at + i] += chime[i] * 0.8f;
    Normalise(s, 0.85f);
    return s;
}

std::vector<float> SoundSynth::CoinsPour() {
    std::vector<float> s(Samples(0.8f));
    Noise noise(97);
    // A run of short bright clinks, closer together toward the middle.
    for (int k = 0; k < 14; ++k) {
        // Clinks come every 50 ms, each moved by up to 15 ms either way. The first lands between
        // 0.015 and 0.045 s; the clamps below keep a start from going negative if these numbers
        // change.
        const float start = 0.03f + 0.05f * static_cast<float>(k) + 0.015f * noise.Next();
        const float freq = 2200 + 900 * std::abs(noise.Next());
        for (size_t i = Samples(std::max(start, 0.0f)); i < s.size(); ++i) {
            const float t = TimeAt(i) - std::max(start, 0.0f);
            // After four decays about 2% is left, so the rest of the buffer is not worth computing
            // for this clink.
            if (t > 0.12f) break;
            s[i] += (std::sin(2 * kPi * freq * t) + 0.5f * std::sin(2 * kPi * freq * 1.5f * t)) * Envelope(t, 0.0005f, 0.03f);
        }
    }
    Normalise(s, 0.7f);
    return s;
}

namespace {
using Maker = std::function<std::vector<float>()>;
// The table is built on first use, so it does not depend on the order in which globals are
// initialised. The transparent comparator lets a string_view be looked up without making a string.
// A new effect becomes known to all the functions below once it has an entry here.
const std::map<std::string, Maker, std::less<>>& Makers() {
    static const std::map<std::string, Maker, std::less<>> makers{
        {"whoosh", SoundSynth::Whoosh},       {"crack", SoundSynth::Crack},
        {"hit", SoundSynth::Hit},             {"hit_heavy", SoundSynth::HeavyHit},
        {"coin", SoundSynth::Coin},           {"click", SoundSynth::Click},
        {"coin_pickup", SoundSynth::CoinPickup},
        {"select", SoundSynth::Select},       {"alert", SoundSynth::Alert},
        {"success", SoundSynth::Success},     {"alarm", SoundSynth::Alarm},
        {"explosion", SoundSynth::Explosion}, {"fire_loop", SoundSynth::FireLoop},
        {"electric_loop", SoundSynth::ElectricLoop},
        {"cry_pain_1", [] { return SoundSynth::Cry(0); }},
        {"cry_pain_2", [] { return SoundSynth::Cry(1); }},
        {"cry_pain_3", [] { return SoundSynth::Cry(2); }},
        {"cry_dead", SoundSynth::DeathCry},
        {"body_impact", SoundSynth::BodyImpact},
        {"body_impact_dead", SoundSynth::BodyImpactDead},
        {"timer_beep", SoundSynth::TimerBeep},
        {"crate_break", SoundSynth::CrateBreak},
        {"barrel_blast", SoundSynth::BarrelBlast},
        {"balloon_pop", SoundSynth::BalloonPop},
        {"chicken_cluck", SoundSynth::Cluck},
        {"chicken_squawk", SoundSynth::Squawk},
        {"thorns", SoundSynth::Thorns},
        {"switch_clunk", SoundSynth::SwitchClunk},
        {"clang", SoundSynth::Clang},
        {"gun_shot", SoundSynth::GunShot},
        {"bullet_burst", SoundSynth::BulletBurst},
        {"zap_swing", SoundSynth::ZapSwing},       {"zap", SoundSynth::Zap},
        {"fire_swing", SoundSynth::FireSwing},     {"fire_hit", SoundSynth::FireHit},
        {"warp_swing", SoundSynth::WarpSwing},     {"warp_hit", SoundSynth::WarpHit},
        {"bubble_swing", SoundSynth::BubbleSwing}, {"bubble_pop", SoundSynth::BubblePop},
        {"blade_swing", SoundSynth::BladeSwing},   {"blade_cut", SoundSynth::BladeCut},
        {"blast_crack", SoundSynth::BlastCrack},
        {"rocket_launch", SoundSynth::RocketLaunch}, {"rocket_flight", SoundSynth::RocketFlight},
        {"rocket_lock", SoundSynth::RocketLock},
        {"chain_swing", SoundSynth::ChainSwing},   {"sting", SoundSynth::Sting},
        {"sting_throw", SoundSynth::StingThrow},
        {"chest_open", SoundSynth::ChestOpen},     {"coins_pour", SoundSynth::CoinsPour},
        {"map_chime", SoundSynth::MapChime},       {"map_dot", SoundSynth::MapDot},
    };
    return makers;
}
}  // namespace

// Collected once, in the map's alphabetical order and not the order of the table. The reference
// stays valid until the program exits.
const std::vector<std::string>& SoundSynth::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, fn] : Makers()) out.push_back(name);
        return out;
    }();
    return names;
}

bool SoundSynth::IsKnown(std::string_view name) { return Makers().count(name) != 0; }

// Synthesises on every call, so keep the result if it is needed again. An unknown name gives an
// empty vector, which Clip turns into a null pointer.
std::vector<float> SoundSynth::Make(std::string_view name) {
    auto it = Makers().find(name);
    if (it == Makers().end()) return {};
    return it->second();
}

std::shared_ptr<AudioClip> SoundSynth::Clip(std::string_view name) {
    std::vector<float> samples = Make(name);
    if (samples.empty()) return nullptr;
    return std::make_shared<AudioClip>(std::string(name), std::move(samples), 1, kSampleRate);
}

void SoundSynth::RegisterClips() {
    // Keys look like "sounds/whoosh.wav". The names come from the same table that Make searches,
    // so Clip finds each of them. Every effect is synthesised here, one after another, before the
    // call returns.
    for (const std::string& name : Names()) Assets::Add<AudioClip>("sounds/" + name + ".wav", Clip(name));
}

}  // namespace lf
