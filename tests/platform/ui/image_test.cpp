/*
 * Checks how an image widget gets its picture and its fill amount, both through its setters and
 * through the reflected fields. Every test starts from a 16 x 8 PNG written to a scratch folder,
 * which is made the root for texture paths. A picture named by path is loaded from there and cut
 * by a rectangle and pivot that may be set before the path. Pictures that fail to load or to fit
 * leave the widget with no sprite and an error in the log, which is why the log is emptied before
 * each test.
 */
#include "ui/widgets/image.h"

#include "engine/engine.h"
#include "render/assets/texture_assets.h"
#include "ui/layout/rect_transform.h"
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using uitest::logged;

namespace {

class ImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setConsole(false);
        Log::clear();
        registerClass<Image>();
        Texture2D picture(16, 8);
        picture.SetPixel(4, 2, Color::red());
        std::filesystem::create_directories(dir.path() / "pictures");
        ASSERT_TRUE(picture.writePng(dir.path() / "pictures" / "bar.png"));
        TextureAssets::setFolder(dir.path());
    }
    // The texture folder is static and would outlast the fixture, so it is put back for the tests
    // that follow.
    void TearDown() override { TextureAssets::setFolder({}); }

    // Sets a property by its reflected name; Image has to be registered first, as SetUp does.
    void set(const char* field, Value v) { Image::staticType().findField(field)->set(*image, v); }

    uitest::ScratchDir dir;
    World world;
    // Made from world while the fixture is constructed, so world has to be declared above it.
    Image* image = world.createObject("Bar")->addComponent<Image>();
};

TEST_F(ImageTest, FillAmountIsClampedToZeroOne) {
    // NaN needs a case of its own: it compares false with every bound, so a plain clamp could let
    // it through.
    for (auto [given, kept] : {std::pair{0.25f, 0.25f}, {-0.5f, 0.0f}, {1.5f, 1.0f}, {NAN, 0.0f}}) {
        image->setFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept) << given;
    }
    set("fillAmount", Value(3.0f));
    EXPECT_EQ(image->fillAmount(), 1.0f);
}

TEST_F(ImageTest, ScenePictureIsCutFromTheFileWhateverTheFieldOrder) {
    EXPECT_TRUE(image->gameObject()->getComponent<RectTransform>()); // widgets always have one

    set("spritePivot", Value(Vector2{0, 0.5f}));
    set("spriteRect", Value(Value::List{Value(2), Value(1), Value(8.0f), Value(4)}));
    set("sprite", Value("pictures/bar.png"));
    ASSERT_TRUE(image->sprite());
    EXPECT_EQ(image->sprite()->rect(), (Rect{2, 1, 8, 4}));
    EXPECT_EQ(image->sprite()->pivot(), (Vector2{0, 0.5f}));
    // The texture keeps the whole file, so the red pixel is still at (4, 2) in the file's
    // coordinates, not shifted by the rectangle's corner (2, 1).
    EXPECT_EQ(image->sprite()->texture()->GetPixel(4, 2), Color::red());
    EXPECT_EQ(Image::staticType().findField("sprite")->get(*image).as<std::string>(), "pictures/bar.png");

    // Without a rectangle the whole picture is shown; images of one file share its texture.
    Image* other = world.createObject("Other")->addComponent<Image>();
    other->setSpritePath("pictures/bar.png");
    ASSERT_TRUE(other->sprite());
    EXPECT_EQ(other->sprite()->rect(), (Rect{0, 0, 16, 8}));
    EXPECT_EQ(other->sprite()->texture(), image->sprite()->texture());
    // Setting the pivot and rectangle while there was no picture yet must not count as an error.
    EXPECT_EQ(uitest::logCount(LogLevel::Error), 0);
}

TEST_F(ImageTest, BadPicturesAreReportedAndLeaveNoPicture) {
    struct Case {
        const char* path;
        const char* message;
    };
    for (const Case& c : {Case{"pictures/none.png", "(no such file)"},
                          Case{"../escape.png", "(the path must be relative to the scenes folder"},
                          Case{"/abs.png", "(the path must be relative to the scenes folder"}}) {
        // Emptied for each path, so the count of one below belongs to this path alone.
        Log::clear();
        set("sprite", Value(c.path));
        EXPECT_FALSE(image->sprite()) << c.path;
        EXPECT_EQ(uitest::logCount(LogLevel::Error), 1) << "one error is enough: " << c.path;
        EXPECT_TRUE(logged(LogLevel::Error, "Image on Bar: picture \"" + std::string(c.path) +
                                                "\" could not be loaded " + c.message))
            << c.path;
    }
    Log::clear();
    set("sprite", Value("pictures/bar.png"));
    set("spriteRect", Value(Value::List{Value(0), Value(0), Value(17), Value(8)}));
    // The rectangle is 17 wide and the picture 16, so the sprite that had loaded is dropped, not
    // trimmed to fit.
    EXPECT_FALSE(image->sprite());
    EXPECT_TRUE(logged(LogLevel::Error, "spriteRect does not fit picture \"pictures/bar.png\""));
}

TEST_F(ImageTest, PictureMadeInCodeIsKept) {
    auto texture = std::make_shared<Texture2D>(40, 20);
    image->setSprite(Sprite::Create(texture, Rect{0, 0, 40, 20}, {0.5f, 0}));
    image->setSpritePivot({0.5f, 0}); // no file behind it: nothing to rebuild
    ASSERT_TRUE(image->sprite());
    // The very texture handed in is still used after the pivot was set, and a null sprite then
    // clears the picture.
    EXPECT_EQ(image->sprite()->texture(), texture);
    image->setSprite(nullptr);
    EXPECT_FALSE(image->sprite());
}

} // namespace
