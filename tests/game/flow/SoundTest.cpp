/*
 * Exercises the static Sound helpers on one real audio source and checks which clip it ends up
 * playing and whether it loops. StartPlay begins a loop, Play replaces whatever is on, and the
 * StopPlay overloads end it. All of them obey the shared isSound flag, which SetUp turns on and
 * TearDown turns off again so that it does not leak into other tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/flow/Sound.h"

namespace lf::test {
namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Sound::isSound = true;
        source.isPlayOnAwake = false;
    }
    void TearDown() override { Sound::isSound = false; }

    static Asset<AudioClip> Clip(const char* name) {
        return Asset<AudioClip>(AudioClip::Create(name, 44100, 1, 44100), name);
    }
    // Empty means silence, so one comparison covers both the clip and whether it plays.
    std::string Playing() const { return source.isPlaying() ? source.clip()->name() : ""; }

    Scene scene;
    // Initialised from scene, so it must stay declared after it.
    AudioSource& source = scene.CreateObject("Speaker").AddComponent<AudioSource>();
    Asset<AudioClip> music = Clip("music");
    Asset<AudioClip> hit = Clip("hit");
};

TEST_F(SoundTest, PlayCutsOffWhatTheSourceWasPlaying) {
    Sound::StartPlay(&source, music);
    Sound::Play(&source, hit);
    EXPECT_EQ(Playing(), "hit");
    EXPECT_FALSE(source.isLoop);
}

TEST_F(SoundTest, WithSoundOffNothingChangesTheSource) {
    Sound::StartPlay(&source, music);
    Sound::isSound = false;
    Sound::Play(&source, hit);
    // The flag blocks stopping as well as starting, so a caller that wants silence has to stop the
    // source before clearing it.
    Sound::StopPlay(&source);
    Sound::StopPlay(&source, music);
    // A loop started while sound was on keeps playing.
    EXPECT_EQ(Playing(), "music");
    EXPECT_TRUE(source.isLoop);
}

TEST_F(SoundTest, ArraysPlayOneOfTheirClipsAndAnEmptyArrayNothing) {
    Sound::Play(&source, std::vector<Asset<AudioClip>>{hit});
    EXPECT_EQ(Playing(), "hit");
    Sound::StartPlay(&source, music);
    Sound::Play(&source, std::vector<Asset<AudioClip>>{});
    EXPECT_EQ(Playing(), "music");
    // Over a seeded run each clip of the array is played, about as often as the other.
    Random::InitState(4);
    int hits = 0;
    for (int i = 0; i < 200; ++i) {
        Sound::Play(&source, std::vector<Asset<AudioClip>>{hit, music});
        ASSERT_TRUE(Playing() == "hit" || Playing() == "music");
        hits += Playing() == "hit";
    }
    // An even choice averages 100 hits in 200 with a deviation of about 7, so 30 leaves ample
    // room; the fixed seed makes the run repeatable.
    EXPECT_NEAR(hits, 100, 30);
}

TEST_F(SoundTest, StopByClipStopsOnlyThatClipButAlwaysEndsTheLoop) {
    Sound::StartPlay(&source, music);
    Sound::StopPlay(&source, hit);
    // The other clip's name does not silence the music, but with the loop flag gone it no longer
    // repeats.
    EXPECT_EQ(Playing(), "music");
    EXPECT_FALSE(source.isLoop);
    Sound::StopPlay(&source, music);
    EXPECT_EQ(Playing(), "");
}

TEST_F(SoundTest, AMissingSourceIsIgnored) {
    Sound::Play(nullptr, hit);
    Sound::StartPlay(nullptr, music);
    Sound::StopPlay(nullptr);
    Sound::StopPlay(nullptr, music);
    EXPECT_EQ(Playing(), "");
}

}  // namespace
}  // namespace lf::test
