#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lf {

class AudioClip;

// The game's sounds, made from oscillators and noise so that no recording
// has to ship or be fetched. Mono float samples in -1..1 at kSampleRate;
// the same name gives the same samples on every run. Loops ("..._loop")
// end where they begin, so they repeat without a click.
class SoundSynth {
public:
    static constexpr int kSampleRate = 44100;

    static const std::vector<std::string>& Names();
    static bool IsKnown(std::string_view name);
    // Empty when the name is unknown.
    static std::vector<float> Make(std::string_view name);
    // The sound as a clip named `name`; null when the name is unknown.
    static std::shared_ptr<AudioClip> Clip(std::string_view name);
    // Makes every sound known to the asset cache as "sounds/<name>.wav", so
    // content names them like files and none has to exist. Idempotent.
    static void RegisterClips();

    static std::vector<float> Whoosh();
    static std::vector<float> Crack();
    static std::vector<float> Hit();
    static std::vector<float> HeavyHit();
    static std::vector<float> Coin();
    static std::vector<float> CoinPickup();
    static std::vector<float> Click();
    static std::vector<float> Select();
    static std::vector<float> Alert();
    static std::vector<float> MapChime();
    static std::vector<float> MapDot();
    static std::vector<float> Success();
    static std::vector<float> Alarm();
    static std::vector<float> Explosion();
    static std::vector<float> FireLoop();
    static std::vector<float> ElectricLoop();
    // Voices of the enemies: short grunts of pain, a death cry, body falls.
    static std::vector<float> Cry(int variant);
    static std::vector<float> DeathCry();
    static std::vector<float> BodyImpact();
    static std::vector<float> BodyImpactDead();
    static std::vector<float> TimerBeep();
    // The props: splintering wood, a barrel's blast, a balloon's pop, a
    // chicken's cluck and squawk, thorns springing up, a trap's switch.
    static std::vector<float> CrateBreak();
    static std::vector<float> BarrelBlast();
    static std::vector<float> BalloonPop();
    static std::vector<float> Cluck();
    static std::vector<float> Squawk();
    static std::vector<float> Thorns();
    static std::vector<float> SwitchClunk();
    // A whip meeting a carried shield or an armour plate: a short metal clang.
    static std::vector<float> Clang();
    // The gunners: a blaster's shot, and its bolt bursting on what it meets.
    static std::vector<float> GunShot();
    static std::vector<float> BulletBurst();
    // The elemental whips' swings and impacts.
    static std::vector<float> ZapSwing();
    static std::vector<float> Zap();
    static std::vector<float> FireSwing();
    static std::vector<float> FireHit();
    static std::vector<float> WarpSwing();
    static std::vector<float> WarpHit();
    static std::vector<float> BubbleSwing();
    static std::vector<float> BubblePop();
    static std::vector<float> BladeSwing();
    static std::vector<float> BladeCut();
    static std::vector<float> BlastCrack();
    static std::vector<float> RocketLaunch();
    static std::vector<float> RocketFlight();
    static std::vector<float> RocketLock();
    static std::vector<float> ChainSwing();
    static std::vector<float> Sting();
    static std::vector<float> StingThrow();
    // The rewards: a chest's lid creaking open on a bright chime, coins
    // pouring out of a pile.
    static std::vector<float> ChestOpen();
    static std::vector<float> CoinsPour();
};

}  // namespace lf
