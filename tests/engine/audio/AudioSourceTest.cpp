/*
 * Plays clips on a source over whole frames of a main loop and compares what the source, the
 * listener and the mixer report. A typical test sets a clip, calls Play, lets Run step the loop
 * and then reads the source's state and the backend's lists of playing and started clips. Listener
 * volume, mute and the time scale are global state, so a test that changes them needs them put
 * back before the next one. The last test calls a mixer directly, without scene or loop.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace lf::test {
namespace {

using Names = std::vector<std::string>;

// Clips of a whole number of 1/8 s steps so frame sums are exact in floats.
std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds) {
    // At 800 frames per second a 0.5 s clip has 400 frames and a 1/8 s step covers exactly 100.
    // The cast drops any fraction of a frame.
    return AudioClip::Create(name, static_cast<int>(seconds * 800), 1, 800);
}

class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        AudioSystem::For(scene).SetMixer(backend);
        // Leaves the start to each test's own calls. The play-on-awake test adds a second source
        // and relies on the default setting there.
        source.isPlayOnAwake = false;
    }
    // These two settings are static and outlive the fixture. Left at 0.5 or muted, they would
    // change the master volume seen by later tests.
    void TearDown() override {
        AudioListener::SetVolume(1);
        AudioListener::SetMuted(false);
    }
    void Run(float seconds) {
        // Runs whole frames until t reaches the wanted time: 0.375 gives three frames, while 0.4
        // would give four. Pass multiples of kFrame; 0.125 is a power of two, so t adds up without
        // rounding.
        for (float t = 0; t < seconds; t += kFrame) loop.Frame(kFrame);
    }
    static constexpr float kFrame = 0.125f;
    // Must stay declared before loop and source, which are both built from it. Members are
    // destroyed in reverse order, so the scene also goes last.
    Scene scene;
    MainLoop loop{scene};
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
    AudioSource& source = scene.CreateObject("speaker").AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> shortClip = Clip("click", 0.5f);
    std::shared_ptr<AudioClip> longClip = Clip("music", 2.0f);
};

TEST_F(AudioSourceTest, OneShotPlayStopsAtTheClipsEnd) {
    source.SetClip(shortClip);
    source.Play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(backend->PlayingClipNames(), Names{"click"});
    // Three of the clip's four frames. The fourth reaches 0.5 s, ends the voice and puts the
    // reported time back to 0.
    Run(0.375f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.375f);
    Run(0.125f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0);
    EXPECT_TRUE(backend->PlayingClipNames().empty());
}

TEST_F(AudioSourceTest, LoopWrapsUntilLoopingIsTurnedOffThenEndsAtTheNextEnd) {
    source.SetClip(shortClip);
    source.isLoop = true;
    source.Play();
    // Ten frames are two full cycles of 0.5 s plus 0.25 s. With looping off, one more frame
    // reaches 0.375 s and still plays; the next reaches the end.
    Run(1.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.25f);
    source.isLoop = false;
    Run(0.125f);
    EXPECT_TRUE(source.isPlaying()) << "the cycle under way finishes";
    Run(0.125f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, StopEndsMainClipAndOneShots) {
    source.SetClip(longClip);
    source.Play();
    source.PlayOneShot(shortClip);
    EXPECT_EQ(backend->PlayingClipNames(), (Names{"music", "click"}));
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(backend->PlayingClipNames().empty());
    // The started list is a history: it keeps both names after Stop has emptied the playing list.
    EXPECT_EQ(backend->startedClipNames(), (Names{"music", "click"}));
}

TEST_F(AudioSourceTest, OneShotKeepsTheSourcePlayingUntilItEnds) {
    // No clip is set on the source, so isPlaying can be true here only because of the one-shot
    // voice.
    source.PlayOneShot(shortClip, 0.5f);
    ASSERT_EQ(backend->voices().size(), 1u);
    EXPECT_FLOAT_EQ(backend->voices()[0].params.volume, 0.5f);
    EXPECT_TRUE(source.isPlaying());
    Run(0.5f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, NewClipCutsOffTheOneThatPlayed) {
    source.SetClip(longClip);
    source.Play();
    Run(0.25f);
    source.SetClip(shortClip);
    // Setting another clip stops the source and does not start the new clip. The Play below begins
    // at 0, not at the 0.25 s the old clip had reached.
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_EQ(backend->PlayingClipNames(), Names{"click"});
    EXPECT_FLOAT_EQ(source.time(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
    source.SetClip(longClip);
    source.Play();
    Run(0.5f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    // A second of paused frames must not count: playback goes on from 0.5 s, and 0.25 s more gives
    // 0.75 s.
    Run(1.0f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f);
    source.UnPause();
    Run(0.25f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time(), 0.75f);
}

TEST_F(AudioSourceTest, PlaybackRunsOnTheUnscaledClock) {
    source.SetClip(longClip);
    source.Play();
    Time::SetTimeScale(0);
    Run(0.5f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f) << "slow motion does not slow sound";
    // TearDown does not reset the time scale, so the test does it here. The checks above are
    // EXPECTs, which let the test run on to this line after a failure.
    Time::SetTimeScale(1);
}

TEST_F(AudioSourceTest, SettingsReachThePlayingVoiceNextFrame) {
    source.SetClip(longClip);
    source.Play();
    // Volume and pitch are plain fields set after Play; a frame has to run before the voice has
    // them. Two frames at pitch 2 move the clip 2 * 0.25 = 0.5 s.
    source.volume = 0.25f;
    source.pitch = 2;
    Run(0.25f);
    ASSERT_EQ(backend->voices().size(), 1u);
    EXPECT_FLOAT_EQ(backend->voices()[0].params.volume, 0.25f);
    EXPECT_FLOAT_EQ(source.time(), 0.5f) << "pitch 2 plays twice as fast";
    source.isMute = true;
    Run(0.125f);
    EXPECT_FLOAT_EQ(backend->voices()[0].params.volume, 0);
    EXPECT_TRUE(source.isPlaying()) << "a muted source still plays";
}

TEST_F(AudioSourceTest, DisabledSourceNeitherPlaysNorKeepsPlaying) {
    source.SetClip(longClip);
    source.Play();
    source.SetEnabled(false);
    EXPECT_TRUE(backend->PlayingClipNames().empty());
    // Play on a disabled source starts nothing, so the history below still holds the single entry
    // from before it was disabled.
    source.Play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(backend->startedClipNames(), Names{"music"});
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysWhenEnabled) {
    auto& g = scene.CreateObject("ambience");
    // Deactivated before the component is added, so the clip can be set first. Activation then
    // finds a clip to play.
    g.SetActive(false);
    auto& s = g.AddComponent<AudioSource>();
    s.SetClip(longClip);
    EXPECT_TRUE(backend->PlayingClipNames().empty());
    g.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, ListenerVolumeAndMuteReachTheMixer) {
    AudioListener::SetVolume(0.5f);
    // The listener's values reach the mixer during a frame, so one must run before masterVolume is
    // read. The clamp of 7 to 1 shows in the listener at once.
    loop.Frame(kFrame);
    EXPECT_FLOAT_EQ(backend->masterVolume(), 0.5f);
    AudioListener::SetMuted(true);
    loop.Frame(kFrame);
    EXPECT_FLOAT_EQ(backend->masterVolume(), 0);
    AudioListener::SetVolume(7);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);
}

TEST_F(AudioSourceTest, ChangingTheMixerForgetsVoicesOfTheOldOne) {
    source.SetClip(longClip);
    source.Play();
    auto other = std::make_shared<NullAudioBackend>();
    // Swapping the mixer ends the voice in the old one and leaves the source stopped. Nothing
    // moves across: a fresh Play is needed to start the clip on the new mixer.
    AudioSystem::For(scene).SetMixer(other);
    EXPECT_TRUE(backend->PlayingClipNames().empty());
    EXPECT_FALSE(source.isPlaying());
    source.Play();
    EXPECT_EQ(other->PlayingClipNames(), Names{"music"});
}

TEST(NullAudioBackend, EmptyClipIsOverAtOnceAndBadStartTimesStartAtZero) {
    NullAudioBackend mixer;
    // Id 0 stands for no voice. The start is recorded all the same, which is why "empty" leads the
    // history checked at the end.
    EXPECT_EQ(mixer.Start(AudioClip::Create("empty", 0, 1, 800), {}, 0), 0u);
    auto clip = AudioClip::Create("tone", 800, 1, 800);
    // Before the start, past the end of a 1 s clip, and not a number: all three must fall back to
    // position 0.
    for (float start : {-1.0f, 5.0f, std::nanf("")}) {
        auto id = mixer.Start(clip, {}, start);
        EXPECT_FLOAT_EQ(mixer.Position(id), 0) << start;
    }
    EXPECT_EQ(mixer.startedClipNames(), (Names{"empty", "tone", "tone", "tone"}));
}

}  // namespace
}  // namespace lf::test
