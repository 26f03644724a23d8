#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "VisualScene.h"
#include "engine/core/Log.h"
#include "engine/core/MainLoop.h"
#include "engine/core/Random.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/WindowedSession.h"
#include "engine/render/gl/ImageComparison.h"
#include "engine/render/gl/PngFile.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/render/gl/Screenshot.h"

namespace lf::test {
namespace {

// The renderer's whole path, window to picture, against a reviewed golden
// picture. Set LASHFALL_UPDATE_GOLDEN=1 to write a new golden after a
// deliberate change of the look (and look at it before committing it).
class VisualTest : public ::testing::Test {
protected:
    static std::filesystem::path GoldenFile() {
        // Not __FILE__: a shared compiler cache rewrites source paths relative to the build.
        const std::filesystem::path tests = std::filesystem::path(LASHFALL_TEST_DATA_DIR).parent_path();
        return tests / "engine" / "render" / "gl" / "golden" / "visual_scene.png";
    }
    static std::filesystem::path OutputDir() { return std::filesystem::temp_directory_path() / "lashfall_visual"; }

    void TearDown() override { Screen::Reset(); }

    // Frames at a fixed step from a fixed seed: the same picture every run.
    static PixelImage Render(WindowedSession& session, Scene& scene, int frames) {
        Random::InitState(12);
        MainLoop loop(scene);
        session.Attach(scene);
        VisualScene::Build(scene);
        PixelImage shot;
        for (int i = 0; i < frames; ++i) {
            session.PumpEvents();
            session.BeginFrame();
            loop.Frame(1.0f / 60);
            if (i == frames - 1) shot = Screenshot::Capture(session.window().drawableWidth(), session.window().drawableHeight());
            session.EndFrame();
        }
        return shot;
    }

    static std::unique_ptr<WindowedSession> Open(std::string& whyNot) {
        WindowedSession::Options options;
        options.window.width = VisualScene::kWidth;
        options.window.height = VisualScene::kHeight;
        options.window.isVsync = false;
        options.window.isHidden = true;
        options.window.isResizable = false;
        options.window.isOffscreenFallback = true;
        options.isSound = false;
        options.isHaptics = false;
        options.isPauseWhenUnfocused = false;
        try {
            return std::make_unique<WindowedSession>(options);
        } catch (const std::runtime_error& e) {
            whyNot = e.what();
            return nullptr;
        }
    }
};

TEST_F(VisualTest, SceneMatchesTheGoldenPicture) {
    Log::SetQuiet(true);
    std::string whyNot;
    auto session = Open(whyNot);
    if (!session) GTEST_SKIP() << "no GL display can be made: " << whyNot;
    PixelImage shot;
    {
        Scene scene;
        shot = Render(*session, scene, 45);
        session->Detach();
    }
    ASSERT_EQ(shot.width(), VisualScene::kWidth);
    std::filesystem::create_directories(OutputDir());
    // One name per video driver: the offscreen and the X11 runs may go at the same time.
    const std::string stem = "visual_scene_" + session->window().videoDriver();
    const auto actualFile = OutputDir() / (stem + ".png");
    const auto diffFile = OutputDir() / (stem + "_diff.png");
    PngFile::Write(actualFile, shot);
    if (std::getenv("LASHFALL_UPDATE_GOLDEN")) {
        PngFile::Write(GoldenFile(), shot);
        GTEST_SKIP() << "golden picture written to " << GoldenFile();
    }
    ASSERT_TRUE(std::filesystem::exists(GoldenFile())) << "no golden picture; the render is at " << actualFile;
    const ImageComparison cmp(shot, PngFile::Read(GoldenFile()), 24);
    if (cmp.differingFraction() > 0.004f) {
        PngFile::Write(diffFile, cmp.differenceImage());
    }
    EXPECT_LE(cmp.differingFraction(), 0.004f)
        << cmp.differingPixels() << " pixels differ (mean channel difference " << cmp.meanChannelDifference()
        << "); render " << actualFile << ", differences " << diffFile
        << ", drawn on " << session->window().videoDriver();
}

TEST_F(VisualTest, FiguresShowEveryPartWasDrawn) {
    Log::SetQuiet(true);
    std::string whyNot;
    auto session = Open(whyNot);
    if (!session) GTEST_SKIP() << "no GL display can be made: " << whyNot;
    Scene scene;
    Render(*session, scene, 20);
    const RenderSystem::Stats stats = session->renderer()->lastStats();
    session->Detach();
    EXPECT_EQ(stats.cameras, 1);
    EXPECT_GE(stats.drawnItems, 7);   // ground, five shapes, the tube
    EXPECT_EQ(stats.shadowCasters, 5);  // the four solid shapes and the tube; never the ground
    EXPECT_GT(stats.triangles, 0);
    EXPECT_GT(stats.particles, 20);
    EXPECT_GE(stats.uiDrawCalls, 2);  // sprites and the glyph page at least
}

}  // namespace
}  // namespace lf::test
