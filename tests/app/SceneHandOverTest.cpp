#include <gtest/gtest.h>

#include <vector>

#include "app/play/GameSession.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneList.h"
#include "engine/core/SceneLoader.h"

namespace lf::test {
namespace {

// A start-up scene loading scene 1 in two steps: the session runs the load a
// step a frame and, once it is built and allowed, puts the new scene in
// place of the old within the same launch.
TEST(SceneHandOverTest, ABuiltAndAllowedLoadTakesTheSessionOver) {
    SceneList::Set(1, [] {
        return std::vector<SceneLoad::Step>{[](Scene& s) { s.CreateObject("Half"); },
                                            [](Scene& s) { s.CreateObject("Game"); }};
    });
    GameSession session([](Scene& s) { s.CreateObject("Splash"); });
    int adopted = 0, launchesTold = 0;
    session.SetAdoptListener([&](Scene& s) {
        ++adopted;
        EXPECT_NE(s.Find("Game"), nullptr);
    });
    session.SetLaunchListener([&](Scene&) { ++launchesTold; });
    session.Launch();
    std::shared_ptr<SceneLoad> load = SceneLoader::For(session.scene()).LoadSceneAsync(1);
    load->allowSceneActivation = false;
    session.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(load->progress(), 0.45f);
    for (int i = 0; i < 5; ++i) session.Frame(1.0f / 60);
    EXPECT_FLOAT_EQ(load->progress(), SceneLoad::kReadyProgress);
    EXPECT_NE(session.scene().Find("Splash"), nullptr) << "held back";
    load->allowSceneActivation = true;
    session.Frame(1.0f / 60);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(session.scene().Find("Splash"), nullptr);
    EXPECT_NE(session.scene().Find("Game"), nullptr);
    EXPECT_EQ(adopted, 1);
    EXPECT_EQ(launchesTold, 2);
    EXPECT_EQ(session.launches(), 1);
    session.Frame(1.0f / 60);
    EXPECT_NE(session.scene().Find("Game"), nullptr);
    SceneList::Clear();
}

}  // namespace
}  // namespace lf::test
