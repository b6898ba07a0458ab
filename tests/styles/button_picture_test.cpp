// The picture a button shows, made from a style image: one pixel larger, on
// white, the image at (1, 1) or (0, 0).
#include <gtest/gtest.h>

#include "styles/button_styles.h"

namespace {

constexpr fw::Color kInk{200, 30, 60};
constexpr fw::Color kCorner{10, 200, 20};

// 25 by 25 in one colour, its own top-left pixel marked.
fw::Picture styleImage() {
    fw::Picture image(25, 25, 32);
    image.fillRect(0, 0, 25, 25, kInk);
    image.setPixel(0, 0, kCorner);
    return image;
}

TEST(MakeButtonPicture, TheImageSitsOnAWhiteMarginOnePixelLarger) {
    struct Case {
        bool shifted;
        int at;           // where the image's top-left pixel lands
        int whiteColumn;  // the column and row the image leaves white
    };
    for (const Case c : {Case{true, 1, 0}, Case{false, 0, 25}}) {
        SCOPED_TRACE(c.shifted ? "shifted" : "not shifted");
        const fw::Picture image = styleImage();
        const fw::Picture made = Module1::makeButtonPicture(image, c.shifted);
        ASSERT_FALSE(made.isNull());
        EXPECT_EQ(made.width(), 26);
        EXPECT_EQ(made.height(), 26);
        EXPECT_EQ(made.depth(), 32);
        EXPECT_TRUE(made.transparent());
        EXPECT_EQ(made.pixel(c.at, c.at), kCorner);
        for (int i = 0; i < 26; ++i) {
            EXPECT_EQ(made.pixel(c.whiteColumn, i), fw::kWhite) << "column, row " << i;
            EXPECT_EQ(made.pixel(i, c.whiteColumn), fw::kWhite) << "row, column " << i;
        }
        for (int y = c.at; y < c.at + 25; ++y) {
            for (int x = c.at; x < c.at + 25; ++x) {
                if (x != c.at || y != c.at) {
                    ASSERT_EQ(made.pixel(x, y), kInk) << x << "," << y;
                }
            }
        }
        // The given picture is left as it was.
        EXPECT_EQ(image.width(), 25);
        EXPECT_FALSE(image.transparent());
        EXPECT_NE(made.impl(), image.impl());
    }
}

TEST(MakeButtonPicture, ATransparentImageShowsItsWhiteAsTheMargin) {
    fw::Picture image = styleImage();
    image.setPixel(24, 24, fw::kWhite);
    image.setTransparent(true);
    const fw::Picture made = Module1::makeButtonPicture(image, true);
    EXPECT_EQ(made.pixel(25, 25), fw::kWhite);
    EXPECT_EQ(made.pixel(24, 24), kInk);
    EXPECT_TRUE(image.transparent());
}

TEST(MakeButtonPicture, NoPictureGivesNone) {
    EXPECT_TRUE(Module1::makeButtonPicture(fw::Picture(), true).isNull());
    EXPECT_TRUE(Module1::makeButtonPicture(fw::Picture(), false).isNull());
}

}  // namespace
