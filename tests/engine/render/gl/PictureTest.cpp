/*
 * Tests the picture code that runs on the CPU, with no window or GL context: painting sprites by
 * shape name, blending and flipping pixels, PNG files and comparing two images. Sprites are judged
 * by their alpha at chosen points, and the other classes on tiny images whose results can be
 * worked out by hand. The PNG tests write to a temporary folder that is removed after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "engine/render/gl/ImageComparison.h"
#include "engine/render/gl/PixelImage.h"
#include "engine/render/gl/PngFile.h"
#include "engine/render/gl/SpritePainter.h"

namespace lf::test {
namespace {

// Takes u and v as fractions from the top left, each below 1, since 1 would index one past the
// last pixel. On a 64 pixel image 0.5 is pixel 32 and 0.02 is pixel 1.
float Alpha(const PixelImage& image, float u, float v) {
    return image.At(static_cast<int>(u * image.width()), static_cast<int>(v * image.height())).a;
}

// ---- Procedural sprites -------------------------------------------------------

struct ShapeCase {
    const char* shape;
    float centreAlpha;  // alpha in the middle
    float cornerAlpha;  // alpha near the top-left corner
};
class SpriteShapeTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(SpriteShapeTest, CoversWhereTheShapeIs) {
    const PixelImage image = SpritePainter::Paint(GetParam().shape, 64);
    ASSERT_EQ(image.width(), 64);
    EXPECT_NEAR(Alpha(image, 0.5f, 0.5f), GetParam().centreAlpha, 0.1f);
    EXPECT_NEAR(Alpha(image, 0.02f, 0.02f), GetParam().cornerAlpha, 0.1f);
}

// The shape doubles as the test's name, where GoogleTest accepts only letters, digits and
// underscores. The ring has alpha 0 in the middle because of its hole.
INSTANTIATE_TEST_SUITE_P(Shapes, SpriteShapeTest,
                         ::testing::Values(ShapeCase{"square", 1, 1}, ShapeCase{"circle", 1, 0},
                                           ShapeCase{"ring", 0, 0}, ShapeCase{"rounded", 1, 0},
                                           ShapeCase{"coin", 1, 0}, ShapeCase{"star", 1, 0},
                                           ShapeCase{"cross", 1, 0}, ShapeCase{"radial", 1, 0}),
                         [](const auto& info) { return std::string(info.param.shape); });

TEST(SpritePainterTest, EveryNamedShapePaintsSomething) {
    for (const std::string& shape : SpritePainter::Shapes()) {
        const PixelImage image = SpritePainter::Paint(shape, 32);
        float ink = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) ink += image.At(x, y).a;
        }
        // Alpha is summed over 1024 pixels, so the limit equals 32 opaque ones, about 3 percent of
        // the picture.
        EXPECT_GT(ink, 32.0f) << shape;
        EXPECT_TRUE(SpritePainter::IsKnown(shape));
    }
}

TEST(SpritePainterTest, EdgesAreAntialiased) {
    const PixelImage image = SpritePainter::Paint("circle", 64);
    int partial = 0;
    for (int x = 0; x < 64; ++x) {
        const float a = image.At(x, 32).a;
        partial += a > 0.05f && a < 0.95f;
    }
    // Row 32 runs through the circle's middle and crosses its outline twice, so at least one
    // partly covered pixel is expected on each side.
    EXPECT_GE(partial, 2);
}

TEST(SpritePainterTest, UnknownShapeIsAVisibleChecker) {
    // The misspelling is intended: it stands for a typing error in a shape name.
    EXPECT_FALSE(SpritePainter::IsKnown("cirlce"));
    const PixelImage image = SpritePainter::Paint("cirlce", 16);
    EXPECT_EQ(image.At(0, 0), Vec4(0, 0, 0, 1));
    // Black at column 0 and magenta at column 2 means that a square of the checker is at most two
    // pixels wide here.
    EXPECT_EQ(image.At(2, 0), Vec4(1, 0, 1, 1));
}

TEST(SpritePainterTest, GlyphWithoutFontIsEmptyNotACrash) {
    EXPECT_TRUE(SpritePainter::IsKnown("glyph:★"));
    // The prefix alone names no character, so it does not count as a known shape.
    EXPECT_FALSE(SpritePainter::IsKnown("glyph:"));
    const PixelImage image = SpritePainter::Paint("glyph:A", 16, nullptr);
    EXPECT_EQ(image.At(8, 8).a, 0);
}

// ---- Pictures ------------------------------------------------------------------

TEST(PixelImageTest, BlendIsSourceOver) {
    PixelImage image(1, 1, Vec4(0, 0, 1, 1));
    // Half coverage of opaque red over blue: red is 1 * 0.5, blue is 1 * 0.5, and alpha is 0.5 + 1
    // * 0.5 = 1, so the picture stays opaque.
    image.Blend(0, 0, Vec4(1, 0, 0, 1), 0.5f);
    const Vec4 c = image.At(0, 0);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_EQ(c.a, 1);
}

TEST(PixelImageTest, FlipRowsSwapsTopAndBottom) {
    PixelImage image(2, 3);
    image.Set(1, 0, Vec4(1));
    image.FlipRows();
    // With three rows, row 0 trades places with row 2 while the column stays the same; a mirror in
    // x would move the pixel to column 0.
    EXPECT_EQ(image.At(1, 2), Vec4(1));
    EXPECT_EQ(image.At(1, 0), Vec4(0));
}

// Each test in its own folder: ctest runs them side by side.
class PngFileTest : public ::testing::Test {
protected:
    // The test's name keeps tests apart and the process id keeps separate runs apart. GoogleTest
    // sets the current test before it constructs the fixture, so the name can be read here.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("lashfall_png_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                 "_" + std::to_string(::getpid()));
    // remove_all accepts a folder that does not exist, so a test that wrote nothing passes through
    // here as well.
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PngFileTest, WritesAndReadsBackTheSamePixels) {
    const PixelImage painted = SpritePainter::Paint("coin", 32);
    // Neither folder exists yet, so Write has to create both.
    const auto file = dir / "sub" / "coin.png";
    PngFile::Write(file, painted);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    const PixelImage read = PngFile::Read(file);
    // PNG is lossless, so the bytes have to match exactly, alpha included.
    EXPECT_EQ(read.bytes(), painted.bytes());
}

TEST_F(PngFileTest, NotAPictureIsNamed) {
    std::filesystem::create_directories(dir);
    const auto file = dir / "broken.png";
    // The temporary stream closes at the end of this statement, so the text is on disk before Read
    // opens the file.
    std::ofstream(file) << "not a png";
    try {
        PngFile::Read(file);
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("broken.png"), std::string::npos);
    }
    EXPECT_THROW(PngFile::Read(dir / "missing.png"), std::runtime_error);
    // A picture without pixels is refused rather than written as an empty file.
    EXPECT_THROW(PngFile::Write(dir / "empty.png", PixelImage()), std::runtime_error);
}

TEST(ImageComparisonTest, CountsOnlyPixelsBeyondTheTolerance) {
    PixelImage a(4, 4, Vec4(0.5f, 0.5f, 0.5f, 1));
    PixelImage b = a;
    b.Set(0, 0, Vec4(0.5f + 3 / 255.0f, 0.5f, 0.5f, 1));  // within tolerance
    b.Set(1, 1, Vec4(1, 0.5f, 0.5f, 1));                  // beyond
    // The tolerance counts 8-bit steps: the first change is 3 steps and passes, the second about
    // 127 and is counted.
    const ImageComparison cmp(a, b, 8);
    EXPECT_TRUE(cmp.isSameSize());
    EXPECT_EQ(cmp.differingPixels(), 1);
    EXPECT_FLOAT_EQ(cmp.differingFraction(), 1 / 16.0f);
    EXPECT_EQ(cmp.differenceImage().At(1, 1), Vec4(1, 0, 0, 1));
}

TEST(ImageComparisonTest, DifferentSizesNeverMatch) {
    // A tolerance of 255 would forgive any difference in colour, so the extra row alone makes the
    // images differ, and the fraction is reported as 1.
    const ImageComparison cmp(PixelImage(4, 4), PixelImage(4, 5), 255);
    EXPECT_FALSE(cmp.isSameSize());
    EXPECT_EQ(cmp.differingFraction(), 1);
}

}  // namespace
}  // namespace lf::test
