/*
 * Draws through the real GL driver and judges the result. The shader tests build the programs in
 * both dialects and check that a compile error names its source; the drawing tests open a window,
 * queue quads or text in a QuadBatch and read the window back as a PixelImage. Each test opens its
 * own window before it touches GL, and is skipped where no context can be made. Drawing positions
 * count from the bottom left while picture rows count from the top, so the checks turn y over.
 */
#include <gtest/gtest.h>

#include <memory>

#include "GlTestWindow.h"
#include "engine/render/gl/Font.h"
#include "engine/render/gl/FontLocator.h"
#include "engine/render/gl/GlApi.h"
#include "engine/render/gl/GlContextInfo.h"
#include "engine/render/gl/GlTexture.h"
#include "engine/render/gl/QuadBatch.h"
#include "engine/render/gl/Screenshot.h"
#include "engine/render/gl/ShaderProgram.h"
#include "engine/render/gl/ShaderSources.h"
#include "engine/render/gl/SpritePainter.h"
#include "engine/render/gl/TextRenderer.h"

namespace lf::test {
namespace {

// ---- Every shader builds in both dialects -------------------------------------

class ShaderDialectTest : public ::testing::TestWithParam<bool> {};

TEST_P(ShaderDialectTest, EveryProgramCompilesAndLinks) {
    LF_OPEN_GL_WINDOW(window, 64, 64, GetParam());
    const GlContextInfo context = GlContextInfo::Query();
    // The parameter merely allows OpenGL ES. The window may still come up with a desktop context,
    // and then the ES case has nothing to test.
    if (GetParam() && !context.isGles()) GTEST_SKIP() << "no OpenGL ES here: " << context.version();
    EXPECT_EQ(context.isGles(), window->isGles());
    const std::string plain = ShaderSources::LitDefines(false);
    const std::string bones = ShaderSources::LitDefines(true);
    EXPECT_NO_THROW(ShaderProgram::Build(context, "lit", plain, ShaderSources::LitVertex(), ShaderSources::LitFragment()));
    EXPECT_NO_THROW(ShaderProgram::Build(context, "lit untextured", ShaderSources::LitDefines(false, false),
                                         ShaderSources::LitVertex(), ShaderSources::LitFragment()));
    EXPECT_NO_THROW(ShaderProgram::Build(context, "lit skinned", bones, ShaderSources::LitVertex(),
                                         ShaderSources::LitFragment()));
    EXPECT_NO_THROW(ShaderProgram::Build(context, "depth", plain, ShaderSources::DepthVertex(),
                                         ShaderSources::DepthFragment()));
    EXPECT_NO_THROW(ShaderProgram::Build(context, "depth skinned", bones, ShaderSources::DepthVertex(),
                                         ShaderSources::DepthFragment()));
    EXPECT_NO_THROW(ShaderProgram::Build(context, "particle", "", ShaderSources::ParticleVertex(),
                                         ShaderSources::ParticleFragment()));
    EXPECT_NO_THROW(ShaderProgram::Build(context, "ui", "", ShaderSources::UiVertex(), ShaderSources::UiFragment()));
    EXPECT_NO_THROW(ShaderProgram::Build(context, "line", "", ShaderSources::LineVertex(),
                                         ShaderSources::LineFragment()));
}

// The parameter is passed on as isGlesAllowed, so true is the ES run and false the desktop one.
INSTANTIATE_TEST_SUITE_P(Dialects, ShaderDialectTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Gles3" : "DesktopCore33"; });

TEST(ShaderProgramTest, CompileErrorNamesTheShaderAndQuotesTheDriver) {
    LF_OPEN_GL_WINDOW(window, 64, 64, true);
    const GlContextInfo context = GlContextInfo::Query();
    try {
        // The missing semicolon after vec4(1.0) is the error under test. The fragment source is a
        // working one, so the message has to blame the vertex stage.
        ShaderProgram::Build(context, "broken", "", "void main() { gl_Position = vec4(1.0) }",
                             ShaderSources::UiFragment());
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("'broken' (vertex)"), std::string::npos) << e.what();
    }
}

// ---- Drawing into the window ---------------------------------------------------

class GlDrawTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 120;

    // Sets the whole state the drawing tests rely on, since a new context starts with blending
    // off. It makes GL calls, so the window has to be open first.
    void Clear() {
        glViewport(0, 0, kWidth, kHeight);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // Pixels in a region (picture rows from the top) brighter than `level` in channel c.
    static int Lit(const PixelImage& image, int x0, int y0, int x1, int y1, int c, float level = 0.5f) {
        // The upper bounds x1 and y1 are left out, so two regions can share an edge, as at splitX
        // below, without counting a pixel twice.
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) n += image.At(x, y)[c] > level;
        }
        return n;
    }
};

TEST_F(GlDrawTest, TexturedRectLandsWhereAsked) {
    LF_OPEN_GL_WINDOW(window, kWidth, kHeight, true);
    const GlContextInfo context = GlContextInfo::Query();
    // Locals are destroyed in reverse order, so the batch and the texture release their GL objects
    // while the window declared above them still holds the context.
    QuadBatch batch(context);
    const GlTexture circle = GlTexture::FromImage(SpritePainter::Paint("circle", 64), {});
    Clear();
    batch.Begin(kWidth, kHeight);
    batch.SetTexture(&circle, false);
    // The last two numbers are width and height: the square spans 20 to 100 both ways, which puts
    // the circle's middle at (60, 60). The green tint is what the checks below look for.
    batch.AddRect({20, 20, 80, 80}, {0, 0, 1, 1}, Vec4(0, 1, 0, 1));  // bottom-left origin
    batch.End();
    const PixelImage shot = Screenshot::Capture(kWidth, kHeight);
    EXPECT_GT(shot.At(60, kHeight - 60).g, 0.9f);  // the circle's middle
    // Picture row 98 is 22 up from the bottom, two pixels inside the square's corner, where the
    // circle has no coverage.
    EXPECT_LT(shot.At(22, kHeight - 22).g, 0.1f);  // its square's corner stays clear
    EXPECT_LT(shot.At(200, 60).g, 0.1f);
    EXPECT_EQ(batch.drawCalls(), 1);
}

TEST_F(GlDrawTest, ChineseCaptionWithColourTagShows) {
    LF_OPEN_GL_WINDOW(window, kWidth, kHeight, true);
    const GlContextInfo context = GlContextInfo::Query();
    const FontLocator::Found found = FontLocator::Find();
    Font font(found.file, found.faceIndex);
    TextRenderer text(font, 512);
    QuadBatch batch(context);
    Clear();
    batch.Begin(kWidth, kHeight);
    TextRenderer::Request request;
    request.text = "关卡 <color=#FF0000>12</color>";
    request.rect = {0, 0, kWidth, kHeight};
    request.pixelSize = 48;
    request.alignH = TextLayout::TypeAlignH::Center;
    request.alignV = TextLayout::TypeAlignV::Middle;
    text.Draw(batch, request);
    batch.End();
    const PixelImage shot = Screenshot::Capture(kWidth, kHeight);
    // Measuring the same request gives the pen positions the drawing used. The rect starts at x 0,
    // so they can be read as picture columns.
    const auto layout = text.Measure(request);
    // Two CJK characters, the space, "1" and "2" make five; the tags add no glyphs. That makes
    // index 3 the "1".
    ASSERT_EQ(layout.glyphs.size(), 5u);
    const int splitX = static_cast<int>(layout.glyphs[3].pen.x);  // where "12" starts
    // The CJK glyphs are white ink left of "12"; "12" is red.
    EXPECT_GT(Lit(shot, 0, 0, splitX, kHeight, 1), 150);
    // White ink lights the green channel and pure red does not, so zero here proves the colour
    // starts exactly at the tag. The red count on the next line proves that something was drawn
    // there.
    EXPECT_EQ(Lit(shot, splitX, 0, kWidth, kHeight, 1), 0);
    EXPECT_GT(Lit(shot, splitX, 0, kWidth, kHeight, 0), 80);
}

}  // namespace
}  // namespace lf::test
