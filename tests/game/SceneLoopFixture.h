#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/platform/HapticsRecordingBackend.h"

namespace lf::test {

// A scene that a test builds in code and steps at 60 frames a second, with
// the haptics a test can read back. The scene and its loop are made anew for
// each test, so the fixture decides when its scene is ready.
class SceneLoopFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `runLimit`: how many frames RunUntil waits when a test names no limit.
    explicit SceneLoopFixture(int runLimit) : runLimit(runLimit) {}

    void Frames(int count, float frameSeconds = kFrame) {
        for (int i = 0; i < count; ++i) loop->Frame(frameSeconds);
    }
    // Steps frames until `done` holds; false when it never did within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, std::optional<int> maxFrames = std::nullopt) {
        const int limit = maxFrames.value_or(runLimit);
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            loop->Frame(kFrame);
        }
        return done();
    }

    std::shared_ptr<HapticsRecordingBackend> haptics = std::make_shared<HapticsRecordingBackend>();
    std::unique_ptr<Scene> scene;
    std::unique_ptr<MainLoop> loop;

private:
    int runLimit;
};

}  // namespace lf::test
