/*
 * Checks that changes posted to ApplicationEvents wait until they are delivered, either by the
 * next frame of the main loop or by a direct Deliver call, and then reach the pause and focus
 * listeners. Each listener is registered together with an owning component, and the second test
 * shows that it dies with that owner.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/ApplicationEvents.h"

namespace lf {
namespace {

class Listening : public Component {
public:
    LF_COMPONENT(Listening)
};

TEST(ApplicationEventsTest, EachChangeReachesTheListenersOnceInTheNextInputPhase) {
    Scene scene;
    MainLoop loop(scene);
    ApplicationEvents& app = ApplicationEvents::Of(scene);
    Listening& owner = scene.CreateObject("Owner").AddComponent<Listening>();
    std::vector<std::string> heard;
    app.AddPauseListener(owner, [&](bool isPaused) { heard.push_back(isPaused ? "paused" : "resumed"); });
    app.AddFocusListener(owner, [&](bool hasFocus) { heard.push_back(hasFocus ? "focused" : "unfocused"); });
    app.Post(TypeAppEvent::FocusLost);
    // A repeated loss changes nothing, so the three posts lead to two calls: "unfocused" once,
    // then "paused".
    app.Post(TypeAppEvent::FocusLost);
    app.Post(TypeAppEvent::Minimised);
    EXPECT_TRUE(heard.empty());  // not before the frame's input phase
    loop.Frame(0.02f);
    EXPECT_EQ(heard, (std::vector<std::string>{"unfocused", "paused"}));
    EXPECT_TRUE(app.isPaused());
    EXPECT_FALSE(app.hasFocus());
    app.Post(TypeAppEvent::Restored);
    app.Post(TypeAppEvent::FocusGained);
    // Deliver hands over both waiting changes at once, in posting order, without a frame.
    app.Deliver();
    EXPECT_EQ(heard, (std::vector<std::string>{"unfocused", "paused", "resumed", "focused"}));
}

TEST(ApplicationEventsTest, AListenerGoesWithItsOwner) {
    Scene scene;
    MainLoop loop(scene);
    ApplicationEvents& app = ApplicationEvents::Of(scene);
    GameObject& g = scene.CreateObject("Owner");
    int heard = 0;
    app.AddPauseListener(g.AddComponent<Listening>(), [&](bool) { ++heard; });
    scene.Destroy(g);
    // A frame runs between the destruction and the post, so the case covered is an owner already
    // gone, not one destroyed while a change waits.
    loop.Frame(0.02f);
    app.Post(TypeAppEvent::Minimised);
    loop.Frame(0.02f);
    EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace lf
