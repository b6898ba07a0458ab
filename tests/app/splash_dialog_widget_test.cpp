// The splash window as designed: a plain white box, made hidden, with the
// status line's first text and an empty progress bar.
#include "mainwindow/splash_dialog.h"

#include <gtest/gtest.h>

#include "styles/picture_items.h"
#include "support/widget_fixture.h"

namespace {

using SplashDesignTest = testsupport::WidgetTest;

// Size, frame flag, colour and title are read before the first Show, so they are what construction
// alone has set.
TEST_F(SplashDesignTest, MadeHiddenAsAPlainBox) {
    SplashDialog& w = SplashDialog_ImplicitInstance();
    EXPECT_FALSE(w.Visible());
    EXPECT_EQ(w.Width(), 377);
    EXPECT_EQ(w.Height(), 348);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(w.palette().color(QPalette::Window), QColor(Qt::white));
    // Named in task lists by the program, not "Untitled".
    EXPECT_EQ(w.windowTitle().toStdString(), "Custodex");

    // Close has to succeed and still leave the object alive. Asking for the implicit instance
    // again must give the same address, so references to the window stay valid after it has been
    // put away.
    w.Show();
    EXPECT_TRUE(w.Close());
    EXPECT_EQ(&SplashDialog_ImplicitInstance(), &w) << "hidden, never ended";
}

TEST_F(SplashDesignTest, StartsWithTheFirstStatusAndAnEmptyBar) {
    SplashDialog& w = SplashDialog_ImplicitInstance();
    EXPECT_EQ(w.StaticText1.Text(), "Custodex\u2122");
    EXPECT_EQ(w.StatusText.Text(), "Initializing...");
    EXPECT_EQ(w.VersionText.Text(), "");
    EXPECT_EQ(w.LoadingProgressBar.Maximum(), 100);
    EXPECT_EQ(w.LoadingProgressBar.Value(), 0);
    EXPECT_EQ(w.Canvas1.Backdrop().impl(), PictureItems::steelsafe().impl()) << "the safe picture";
    // The order is that of QRect: left, top, width, height. StatusText ends at 20 + 274 = 294, six
    // pixels before VersionText starts at 300. VersionText and the bar both end at 357 (300 + 57
    // and 20 + 337). The controls are held by reference, so the live widgets are measured.
    const struct {
        const char* name;
        const fw::ui::Control& control;
        int left, top, width, height;
    } places[] = {{"StaticText1", w.StaticText1, 83, 24, 211, 20},
                  {"Canvas1", w.Canvas1, 108, 56, 160, 183},
                  {"StatusText", w.StatusText, 20, 260, 274, 20},
                  {"VersionText", w.VersionText, 300, 260, 57, 20},
                  {"LoadingProgressBar", w.LoadingProgressBar, 20, 282, 337, 20}};
    for (const auto& p : places) {
        EXPECT_EQ(p.control.widget()->geometry(), QRect(p.left, p.top, p.width, p.height))
            << p.name;
    }
}

}  // namespace
