/*
 * Tests the pixel store of a texture through its own reads and writes, then PNG files, then
 * pictures loaded by name from a scenes folder. Refused input is judged both by the result and by
 * the line left in the log, which is shared state and so is cleared before each test. Files are
 * made in a ScratchDir that is removed when the test ends. The stb decoder is compiled in as a
 * second reader, static to this file, so that row order on disk is not judged by the engine's own
 * loader alone.
 */
#include "render/texture.h"

#include "render/assets/texture_assets.h"
#include "render_test_support.h"
#include "support/unreadable_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

using namespace engine;
using rendertest::logged;

namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Silences the console only: the tests still read the recorded lines through logged() and
        // logCount().
        Log::setConsole(false);
        Log::clear();
    }
};

TEST_F(TextureTest, PixelsAreAddressedFromTheBottomRow) {
    Texture2D t(4, 3);
    EXPECT_EQ(t.GetPixel(2, 1), Color::black()); // new textures are opaque black
    t.SetPixel(1, 0, Color::red());
    t.SetPixel(1, 2, Color::green());
    // Stored row by row from the bottom: row 0 first.
    EXPECT_EQ(t.GetPixels32()[1], (Color32{255, 0, 0, 255}));
    // Index is y * width + x: row 2 of a texture 4 wide, column 1, is element 9.
    EXPECT_EQ(t.GetPixels32()[2 * 4 + 1], (Color32{0, 255, 0, 255}));
    EXPECT_EQ(t.GetPixel(1, 0), Color::red());
    EXPECT_EQ(t.GetPixel(1, 2), Color::green());
    // Colours are kept at 8 bits a channel.
    t.SetPixel(3, 2, {0.5f, 0.25f, 1.0f, 0.0f});
    // 0.5 * 255 = 127.5 goes up to 128, and 0.25 * 255 = 63.75 to 64.
    EXPECT_EQ(t.GetPixel32(3, 2), (Color32{128, 64, 255, 0}));
}

TEST_F(TextureTest, PixelWritesRoundLikeColor32) {
    // The fast conversion inside SetPixel must agree with Color32::FromColor everywhere,
    // rounding boundaries and out-of-range values included.
    Texture2D t(1, 1);
    std::vector<float> values = {-1.0f, -0.0f, 0.0f, 1.0f, 1.5f, NAN, INFINITY, -INFINITY};
    for (int i = 0; i <= 255; ++i) {
        // The point halfway between bytes i and i + 1, where rounding changes its answer; the next
        // line adds the float just below it. For i = 255 it is 255.5 / 255, slightly above 1, so
        // clamping is tried there too.
        values.push_back((static_cast<float>(i) + 0.5f) / 255.0f);
        values.push_back(std::nextafter((static_cast<float>(i) + 0.5f) / 255.0f, 0.0f));
        values.push_back(static_cast<float>(i) / 255.0f);
    }
    for (float v : values) {
        // The channels get different values, so one write tries v, its mirror 1 - v and its half.
        // An infinite v also puts the opposite infinity in green.
        const Color c{v, 1.0f - v, v * 0.5f, v};
        t.SetPixel(0, 0, c);
        EXPECT_EQ(t.GetPixel32(0, 0), Color32::FromColor(c)) << v;
    }
}

TEST_F(TextureTest, OutsideWritesAreRefusedAndReadsClampToTheEdge) {
    Texture2D t(2, 2);
    t.name = "probe";
    t.SetPixel(1, 1, Color::blue());
    // A copy, not a reference, so the later writes cannot change what they are compared with.
    const auto before = t.GetPixels32();
    // One step past each of the four edges: left, right, bottom and top.
    for (auto [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 2}}) t.SetPixel(x, y, Color::red());
    EXPECT_EQ(t.GetPixels32(), before);
    EXPECT_TRUE(logged(LogLevel::Warning, "Texture2D 'probe': SetPixel at (2, 0) is outside 2 x 2"));
    // (5, 7) clamps to (1, 1), the one blue pixel.
    EXPECT_EQ(t.GetPixel(5, 7), Color::blue());
}

TEST_F(TextureTest, ApplyIsCountedAndBulkPixelsNeedTheExactCount) {
    Texture2D t(3, 2);
    EXPECT_EQ(t.applyCount(), 0);
    t.Apply();
    t.Apply();
    EXPECT_EQ(t.applyCount(), 2);

    std::vector<Color32> pixels(6, Color32{1, 2, 3, 4});
    EXPECT_TRUE(t.SetPixels32(pixels));
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{1, 2, 3, 4}));
    pixels.pop_back();
    EXPECT_FALSE(t.SetPixels32(pixels));
    EXPECT_TRUE(logged(LogLevel::Error, "SetPixels32 got 5 pixels, the texture has 3 x 2 = 6"));
    EXPECT_EQ(t.GetPixel32(2, 1), (Color32{1, 2, 3, 4}));
}

TEST_F(TextureTest, ImpossibleSizesAreReportedAndTakenAsOne) {
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {Texture::maxSize + 1, 5}}) {
        // Without this, the error for an earlier size would satisfy the check for a later one.
        Log::clear();
        Texture2D t(w, h);
        EXPECT_TRUE(logged(LogLevel::Error, "Texture2D: ")) << w << " x " << h;
        // The pixel store must match the size the texture reports, not the size that was asked
        // for.
        EXPECT_EQ(t.GetPixels32().size(), static_cast<size_t>(t.width() * t.height()));
        EXPECT_TRUE(t.width() == 1 || t.height() == 1);
    }
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndWritesTheTopRowFirst) {
    rendertest::ScratchDir dir;
    Texture2D t(3, 2);
    t.SetPixel(0, 0, Color::red());    // bottom left
    // Alpha 0.5 is stored as 128, which the raw bytes are compared with below.
    t.SetPixel(2, 1, {0, 0, 1, 0.5f}); // top right, half transparent
    const auto path = dir.path() / "pic.png";
    ASSERT_TRUE(t.writePng(path));

    auto loaded = Texture2D::loadPng(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->height(), 2);
    EXPECT_EQ(loaded->GetPixels32(), t.GetPixels32());
    EXPECT_EQ(loaded->name, "pic.png");

    // Other tools read the file top row first: its first pixel row must be our row 1.
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels fixes the stride at 4 bytes a pixel whatever the file holds. The third
    // pixel of the first row then starts at byte 8 with its blue at 10, and the second row starts
    // at pixel 3, byte 12.
    stbi_uc* raw = stbi_load(path.string().c_str(), &w, &h, &n, 4);
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw[2 * 4 + 2], 255); // first row, third pixel: blue
    EXPECT_EQ(raw[2 * 4 + 3], 128);
    EXPECT_EQ(raw[3 * 4 + 0], 255); // second row, first pixel: red
    stbi_image_free(raw);
}

TEST_F(TextureTest, BadPicturesAreReportedWithTheirPath) {
    rendertest::ScratchDir dir;
    EXPECT_FALSE(Texture2D::loadPng(dir.path() / "missing.png"));
    EXPECT_TRUE(logged(LogLevel::Error, "missing.png: no such file"));

    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // loadPng opens the file.
    std::ofstream(dir.path() / "junk.png") << "not a picture";
    EXPECT_FALSE(Texture2D::loadPng(dir.path() / "junk.png"));
    EXPECT_TRUE(logged(LogLevel::Error, "junk.png: not a PNG file"));

    // A header claiming 17000 x 1 pixels is refused before anything is decoded.
    // Signature, then the IHDR chunk: width 17000, height 1, 8-bit RGBA (the checksum is not read).
    const unsigned char header[] = {0x89, 'P', 'N',  'G',  '\r', '\n', 0x1a, '\n',                //
                                    0,    0,   0,    13,   'I',  'H',  'D',  'R',                 //
                                    0,    0,   0x42, 0x68, 0,    0,    0,    1,    8, 6, 0, 0, 0, //
                                    0,    0,   0,    0};
    // Binary mode keeps the signature's line-ending bytes as they are. The width bytes 0x42 0x68
    // are 66 * 256 + 104 = 17000, and the chunk length 13 is two 4-byte sizes plus five single
    // bytes.
    std::ofstream(dir.path() / "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(header), sizeof header);
    EXPECT_FALSE(Texture2D::loadPng(dir.path() / "huge.png"));
    EXPECT_TRUE(logged(LogLevel::Error, "huge.png: 17000 x 1 is outside 1..16384"));

    for (const auto& bad : test_support::unreadableKinds()) {
        bad.make(dir.path() / "odd.png");
        // Every kind uses the same file name, so an older line could otherwise pass for this one.
        Log::clear();
        EXPECT_FALSE(Texture2D::loadPng(dir.path() / "odd.png")) << bad.kind;
        EXPECT_TRUE(logged(LogLevel::Error, "odd.png: " + bad.reason)) << bad.kind;
    }

    Texture2D t(1, 1);
    // The parent folder does not exist, and writePng is expected to fail, not create it.
    EXPECT_FALSE(t.writePng(dir.path() / "no-such-dir" / "out.png"));
    EXPECT_TRUE(logged(LogLevel::Error, "cannot write PNG"));
}

// A scene's picture must lie inside the scenes folder's real place: a link within it is followed,
// one leading out is refused with one error, and the folder itself may be a link.
TEST_F(TextureTest, ScenePicturesFollowLinksOnlyWithinTheScenesFolder) {
    rendertest::ScratchDir dir;
    std::filesystem::create_directories(dir.path() / "scenes");
    std::filesystem::create_directories(dir.path() / "elsewhere");
    ASSERT_TRUE(Texture2D(2, 2).writePng(dir.path() / "scenes" / "real.png"));
    ASSERT_TRUE(Texture2D(2, 2).writePng(dir.path() / "elsewhere" / "secret.png"));
    // Relative link targets are resolved from the folder holding the link: this one stays in
    // scenes, the next climbs out to elsewhere.
    std::filesystem::create_symlink("real.png", dir.path() / "scenes" / "alias.png");
    std::filesystem::create_symlink("../elsewhere/secret.png", dir.path() / "scenes" / "out.png");
    std::filesystem::create_directory_symlink("scenes", dir.path() / "linked");

    // The folder is given through a link, so containment has to be judged on resolved paths;
    // comparing against the path as written would refuse real.png too.
    TextureAssets::setFolder(dir.path() / "linked");
    Log::clear();
    EXPECT_TRUE(TextureAssets::loadTexture("alias.png"));
    EXPECT_TRUE(TextureAssets::loadTexture("real.png"));
    EXPECT_EQ(rendertest::logCount(LogLevel::Error), 0);
    std::string why;
    EXPECT_FALSE(TextureAssets::loadTexture("out.png", &why));
    EXPECT_NE(why.find("it leads out of the folder through a link"), std::string::npos) << why;
    // Asked for a second time, the picture is refused again, but the count below must stay at one
    // error for both calls.
    EXPECT_FALSE(TextureAssets::loadTexture("out.png"));
    EXPECT_EQ(rendertest::logCount(LogLevel::Error), 1);
    // The folder setting outlives this test while the scratch folder does not, so it is put back.
    // The checks after setFolder are EXPECTs because a failed ASSERT would return before this
    // line.
    TextureAssets::setFolder({});
}

} // namespace
