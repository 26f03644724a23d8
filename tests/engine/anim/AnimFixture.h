/*
 * Sets up and clears the state that animation tests share: type registration, log output and the
 * asset cache. A test adds its clips with AddClip, builds an object with MakeAnimator, then either
 * calls Evaluate on the animator or runs the whole scene through loop. Clips go in before the
 * controller that names them.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "AnimProbe.h"
#include "engine/anim/AnimTypes.h"
#include "engine/anim/AnimationClipLoader.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerLoader.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"

namespace lf::test {

// A scene with one animated object carrying an AnimProbe; clips and
// controllers are written inline and added as assets under made-up paths.
class AnimFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        RegisterAnimTypes();
        TypeRegistry::Add<AnimProbe>();
        // Tests reuse paths such as test/clip.json with different content, so no clip may survive
        // from one test to the next.
        Assets::ClearCache();
    }
    void TearDown() override { Assets::ClearCache(); }

    static void AddClip(const std::string& path, const char* json) {
        Assets::Add<AnimationClip>(path, AnimationClipLoader::FromJson(nlohmann::ordered_json::parse(json), path));
    }
    static Asset<AnimatorController> Controller(const char* json) {
        auto c = AnimatorControllerLoader::FromJson(nlohmann::ordered_json::parse(json), "test/controller.json");
        return Asset<AnimatorController>(c, "test/controller.json");
    }
    // Points probe at the newest object; a test that builds two animators has to save the first
    // pointer itself.
    Animator& MakeAnimator(const char* controllerJson) {
        GameObject& g = scene.CreateObject("actor");
        probe = &g.AddComponent<AnimProbe>();
        Animator& a = g.AddComponent<Animator>();
        a.controller = Controller(controllerJson);
        return a;
    }

    // Must stay declared before loop, which is constructed from it.
    Scene scene;
    MainLoop loop{scene};
    AnimProbe* probe = nullptr;
};

}  // namespace lf::test
