#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../GameContent.h"
#include "../SceneLoopFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/SceneLoad.h"
#include "engine/core/SceneLoader.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/AsyncLoadScene.h"
#include "game/flow/Fps.h"

namespace lf::test {
namespace {

// A start-up scene of its own: a canvas holding the loader, its version text
// and its bar, stepped at 60 frames a second (the fixed frame time is the clock).
class SceneLoadingTest : public SceneLoopFixture {
protected:
    SceneLoadingTest() : SceneLoopFixture(600) {}

    void SetUp() override {
        LoadGameContent({});
        if (previousVersion.empty()) previousVersion = AppInfo::Version();
        AppInfo::SetVersion("1.6");
        Time::SetTimeScale(1);
        scene = std::make_unique<Scene>();
        loop = std::make_unique<MainLoop>(*scene);
        GameObject& canvas = scene->CreateObject("Splash");
        canvas.AddComponent<Canvas>();
        version = &scene->CreateObject("Version", &canvas.transform()).AddComponent<Text>();
        bar = &scene->CreateObject("Fill", &canvas.transform()).AddComponent<Image>();
        loader = &canvas.AddComponent<AsyncLoadScene>();
        loader->versionTextUi = version;
        loader->progressIm = bar;
    }

    void TearDown() override {
        loop.reset();
        scene.reset();
        SceneList::Clear();
        if (!previousVersion.empty()) AppInfo::SetVersion(previousVersion);
        Time::SetTimeScale(1);
    }

    // Seconds of frames until the bar lets the new scene take over.
    float SecondsUntilActivation(int maxFrames = 60 * 30) {
        int frames = 0;
        while (frames < maxFrames && !(loader->operation && loader->operation->allowSceneActivation)) {
            Frames(1);
            ++frames;
        }
        return static_cast<float>(frames) * kFrame;
    }

    std::string previousVersion;
    Text* version = nullptr;
    Image* bar = nullptr;
    AsyncLoadScene* loader = nullptr;
};

// An instant load still runs the bar its full course: three seconds at a
// quarter a second to three quarters, a slowing approach until the gap is a
// tenth, then a tenth a second: activation after about 4.9 seconds.
TEST_F(SceneLoadingTest, AnInstantLoadIsHeldUntilTheBarHasRunItsCourse) {
    SceneList::Set(1, [] { return std::vector<SceneLoad::Step>{}; });
    Frames(1);
    EXPECT_EQ(version->text, "v:1.6");
    EXPECT_FLOAT_EQ(bar->fillAmount, 0);
    Frames(1);
    ASSERT_TRUE(loader->operation);
    EXPECT_FLOAT_EQ(loader->operation->progress(), SceneLoad::kReadyProgress);
    // Three seconds in, the bar has moved at its fastest.
    Frames(179);
    EXPECT_NEAR(bar->fillAmount, 0.75f, 0.01f);
    EXPECT_FALSE(loader->operation->allowSceneActivation);
    EXPECT_NEAR(3 + SecondsUntilActivation(), 4.92f, 0.05f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
    SceneLoader& scenes = SceneLoader::For(*scene);
    std::unique_ptr<Scene> next = scenes.TakeActivated();
    EXPECT_TRUE(next);
    EXPECT_TRUE(loader->operation->isDone());
    EXPECT_FLOAT_EQ(loader->operation->progress(), 1);
    EXPECT_FALSE(scenes.TakeActivated()) << "handed over once";
}

// A slow load: the bar keeps moving at a tenth a second past the real
// progress, and a full bar waits for the build before the hand-over.
TEST_F(SceneLoadingTest, TheBarKeepsMovingWhileASlowLoadBuildsAndTheBuildIsAwaited) {
    auto built = std::make_shared<int>(0);
    SceneList::Set(1, [built] {
        std::vector<SceneLoad::Step> steps(900, [built](Scene&) { ++*built; });
        steps.push_back([](Scene& next) { next.CreateObject("Game"); });
        return steps;
    });
    Frames(2 + 60 * 5);
    EXPECT_GE(bar->fillAmount, 0.49f);
    EXPECT_LT(loader->operation->progress(), 0.4f);
    EXPECT_NEAR(SecondsUntilActivation(), 5, 0.3f);
    EXPECT_LT(*built, 900) << "the bar filled before the build ended";
    SceneLoader& scenes = SceneLoader::For(*scene);
    EXPECT_FALSE(scenes.TakeActivated());
    ASSERT_TRUE(RunUntil([&] { return loader->operation->isBuilt(); }));
    std::unique_ptr<Scene> next = scenes.TakeActivated();
    ASSERT_TRUE(next);
    EXPECT_EQ(*built, 900);
    EXPECT_NE(next->Find("Game"), nullptr);
}

// The frame display shows the frames of the last second of game time: at a
// steady 60 frames a second it reads 60 every second, however long the game
// has run (the clock is a float sum of 1/60 s frames, which rounds), and
// twice that at half speed.
TEST_F(SceneLoadingTest, TheFrameDisplayCountsTheFramesOfEachGameSecond) {
    struct Case {
        float timeScale;
        const char* shown;
    };
    for (const Case c : {Case{1, "60"}, Case{0.5f, "120"}}) {
        SCOPED_TRACE(c.timeScale);
        SetUp();
        Time::SetTimeScale(c.timeScale);
        GameObject& overlay = scene->CreateObject("Fps");
        Fps& fps = overlay.AddComponent<Fps>();
        fps.fpsTextUi = &scene->CreateObject("Text", &overlay.transform()).AddComponent<Text>();
        Frames(1);
        EXPECT_EQ(fps.fpsTextUi->text, "0");
        Frames(static_cast<int>(60 * 1.5f / c.timeScale) - 1);
        int wrong = 0;
        std::string lastWrong;
        for (int i = 0; i < 60 * 300; ++i) {
            Frames(1);
            if (fps.fpsTextUi->text == c.shown) continue;
            ++wrong;
            lastWrong = fps.fpsTextUi->text;
        }
        EXPECT_EQ(wrong, 0) << "last shown instead: " << lastWrong;
        TearDown();
    }
}

}  // namespace
}  // namespace lf::test
