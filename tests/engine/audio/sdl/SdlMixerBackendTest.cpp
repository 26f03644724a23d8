#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/sdl/SdlMixerBackend.h"
#include "engine/audio/sdl/SoundSynth.h"

namespace lf::test {
namespace {

// Runs on SDL's dummy driver so it passes on machines with no sound card;
// the dummy device consumes samples at the real rate, like a speaker.
class SdlMixerBackendTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy"); }
};

TEST_F(SdlMixerBackendTest, PlaysALoopUntilStopped) {
    SdlMixerBackend backend;
    EXPECT_TRUE(backend.isDummy());
    AudioVoiceParams loop;
    loop.isLoop = true;
    const auto voice = backend.Start(SoundSynth::Clip("fire_loop"), loop, 0);
    ASSERT_NE(voice, 0u);
    const Uint32 until = SDL_GetTicks() + 2000;
    while (backend.Position(voice) == 0.0f && SDL_GetTicks() < until) SDL_Delay(5);
    EXPECT_GT(backend.Position(voice), 0.0f) << "the device never pulled samples";
    EXPECT_TRUE(backend.IsActive(voice));
    backend.Stop(voice);
    EXPECT_FALSE(backend.IsActive(voice));
}

TEST_F(SdlMixerBackendTest, AShortSoundEndsByItself) {
    SdlMixerBackend backend;
    const auto voice = backend.Start(SoundSynth::Clip("click"), {}, 0);
    const Uint32 until = SDL_GetTicks() + 3000;
    while (backend.IsActive(voice) && SDL_GetTicks() < until) SDL_Delay(5);
    EXPECT_FALSE(backend.IsActive(voice));
}

TEST_F(SdlMixerBackendTest, CanBeOpenedAgainAfterClosing) {
    { SdlMixerBackend first; }
    SdlMixerBackend second;
    EXPECT_FALSE(second.driver().empty());
}

}  // namespace
}  // namespace lf::test
