// The skin menu and the backdrops of the main and floater windows, the
// transparency slider with the opacity it gives the floater and login
// windows, and the button-style menu, each driven in the window opened from
// Edit > Preferences and read back after a restart.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QTest>
#include <string>
#include <vector>

#include "delivery/floater_window.h"
#include "framework/folders.h"
#include "framework/ui/window_backdrop.h"
#include "login/master_password_dialog.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "prefs/prefs_fixture.h"
#include "store/preferences_state.h"
#include "styles/button_styles.h"
#include "styles/picture_items.h"
#include "support/design_facts.h"
#include "support/png_files.h"
#include "support/press.h"

namespace {

using testsupport::choosePopupRow;
using testsupport::click;
using testsupport::rowsOf;
using Rows = std::vector<std::string>;

// The colour of the custom skin, by which a single pixel of a backdrop shows that this skin is in
// place.
constexpr fw::Color kOcean{10, 120, 200};

// Gives the tests a way to put files into the skins folder and to read what the two windows have
// as backdrop. The backdrops are fetched from the current window instances at the call, so the
// helpers can be used again after a restart.
class PreferencesLooksTest : public testsupport::PrefsRunTest {
protected:
    fw::FolderItem skins() const { return fw::programFolder().child("Skins"); }
    // Tests call this several times in a row, so creating the folder has to succeed when it
    // already exists. A failed assertion here ends the helper and not the test that called it.
    void writeSkin(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(skins().createAsFolder());
        testsupport::writeBytes(skins().child(name), bytes);
    }
    static fw::Picture mainBackdrop() {
        return fw::ui::windowBackdrop(MainWindow_ImplicitInstance());
    }
    static fw::Picture floaterBackdrop() {
        return fw::ui::windowBackdrop(FloaterWindow_ImplicitInstance());
    }
    // A BMP header that states a picture of width by height, without pixels.
    static std::string bmpHeaderOnly(int width, int height) {
        std::string bytes = "BM";
        // Writes the lowest byte first, as the BMP format requires: 5000 is 0x1388 and becomes 88
        // 13 00 00.
        auto put32 = [&](uint32_t v) {
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
        };
        auto put16 = [&](uint16_t v) {
            bytes += static_cast<char>(v & 0xFF);
            bytes += static_cast<char>(v >> 8);
        };
        // The stated file size: 54 bytes of headers and the 64 filler bytes added at the end, 118
        // in all. It has to change together with the filler.
        put32(54 + 64);
        put32(0);
        // The offset of the pixel data, which is the 14-byte file header and the 40-byte picture
        // header whose size follows.
        put32(54);
        put32(40);
        put32(static_cast<uint32_t>(width));
        put32(static_cast<uint32_t>(height));
        put16(1);
        put16(24);
        // Six zero fields complete the 40-byte header: 4 for its size, 8 for width and height, 4
        // for planes and bit depth, and these 24.
        for (int i = 0; i < 6; ++i)
            put32(0);
        return bytes + std::string(64, '\0');
    }
};

TEST_F(PreferencesLooksTest, TheSkinMenuListsOnlyTheSkinFilesOfTheFolder) {
    writeSkin("Ocean.pct", testsupport::paddedPng(testsupport::pngBytes(40, 30, kOcean), 10240));
    // This file and the next sit on either side of the size limit: 800000 bytes is left out and
    // 799999 is listed, so the size has to be below 800000.
    writeSkin("Big.pct", testsupport::paddedPng(testsupport::pngBytes(4, 4), 800000));
    writeSkin("Nearly.pct", testsupport::paddedPng(testsupport::pngBytes(4, 4), 799999));
    writeSkin("notes.txt", "notes");
    writeSkin(std::string(46, 'L') + ".pct", testsupport::pngBytes(4, 4));  // 50 characters
    writeSkin(std::string(45, 'M') + ".pct", testsupport::pngBytes(4, 4));  // 49 characters
    // Nothing is left once the extension is taken off, so there would be no name to list.
    writeSkin(".pct", testsupport::pngBytes(4, 4));
    // A folder with the right extension must not be taken for a skin file.
    ASSERT_TRUE(skins().child("Folder.pct").createAsFolder());
    launchNew();
    // The built-in rows come first. The custom ones follow without their extension and sorted by
    // name, not in the order they were written: "Ocean" was written first and is listed last.
    const Rows expected{"Brushed Platinum", "White Marble", std::string(45, 'M'), "Nearly",
                        "Ocean"};
    EXPECT_EQ(rowsOf(prefs().SkinMenu), expected);
    // Every document event builds the menu again (an account switch among
    // them): the custom rows are not listed twice.
    prefs().buildSkinsMenu();
    EXPECT_EQ(rowsOf(prefs().SkinMenu), expected);
}

TEST_F(PreferencesLooksTest, ABuiltInSkinSetsBothBackdrops) {
    launchNew();
    inPreferences([&](PreferencesDialog& w) {
        // White Marble is picked first because the other skin is on row 0, the design selection;
        // this way both picks change the row.
        choosePopupRow(w.SkinMenu, "White Marble");
        EXPECT_EQ(PictureItems::pictureItemName(mainBackdrop()), "WhiteMarble");
        // This skin has a separate picture for the floater, whereas Brushed Platinum below gives
        // both windows the same one.
        EXPECT_EQ(PictureItems::pictureItemName(floaterBackdrop()), "WhiteMarbleFW3");
        choosePopupRow(w.SkinMenu, "Brushed Platinum");
        EXPECT_EQ(PictureItems::pictureItemName(mainBackdrop()), "BrushedPlatinum");
        EXPECT_EQ(PictureItems::pictureItemName(floaterBackdrop()), "BrushedPlatinum");
        w.Close();
    });
    EXPECT_EQ(Store::skinName, "Brushed Platinum");
    EXPECT_FALSE(mainBackdrop().isNull()) << "the start-up applied the stored skin too";
}

TEST_F(PreferencesLooksTest, ACustomSkinIsShownAfterARestartAndItsLossFallsBackToRowZero) {
    writeSkin("Ocean.pct", testsupport::pngBytes(40, 30, kOcean));
    launchNew();
    inPreferences([&](PreferencesDialog& w) {
        choosePopupRow(w.SkinMenu, "Ocean");
        click(w.PrefCloseButton);
    });
    EXPECT_EQ(Store::skinName, "Ocean");
    EXPECT_EQ(mainBackdrop().pixel(5, 5), kOcean);

    // Up to here the skin could still come from the running windows. After the restart it has to
    // be found again from the stored name and the file.
    relaunch();
    EXPECT_EQ(prefs().SkinMenu.Text(), "Ocean");
    EXPECT_EQ(mainBackdrop().pixel(5, 5), kOcean);
    EXPECT_EQ(floaterBackdrop().pixel(5, 5), kOcean);

    // The stored name still says "Ocean" when its file goes, so the next start meets a name with
    // no row and has to fall back to the first one.
    ASSERT_TRUE(skins().child("Ocean.pct").remove());
    relaunch();
    EXPECT_EQ(prefs().SkinMenu.ListIndex(), 0);
    EXPECT_EQ(PictureItems::pictureItemName(mainBackdrop()), "BrushedPlatinum");
}

TEST_F(PreferencesLooksTest, ASkinFileOpensByItsBytesWithinItsPixelLimit) {
    // JPEG and BMP data under the skin extension: these open, so the format is told from the
    // content and not from the file name.
    writeSkin("Jpeg.pct", testsupport::pictureBytes(20, 20, "JPG"));
    writeSkin("Bitmap.pct", testsupport::pictureBytes(20, 20, "BMP"));
    writeSkin("Pict.pct", std::string(512, '\0') + "\x00\x11\x02\xff\x0c\x00" + "not decoded");
    // The header states 25,000,000 pixels in a file of 118 bytes. The file is far below the size
    // limit of the menu, so it is listed and gets as far as being opened.
    writeSkin("Huge.pct", bmpHeaderOnly(5000, 5000));
    launchNew();
    const struct {
        const char* row;
        bool opens;
    } cases[] = {{"Jpeg", true}, {"Bitmap", true}, {"Pict", false}, {"Huge", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        inPreferences([&](PreferencesDialog& w) {
            // Puts a known picture and a known stored name in place before the pick under test.
            // Otherwise an empty backdrop or an unchanged name could be left over from the round
            // before.
            choosePopupRow(w.SkinMenu, "White Marble");
            choosePopupRow(w.SkinMenu, c.row);
            w.Close();
        });
        // A file that won't open leaves both windows without a backdrop, while the stored name
        // stays at the last skin that worked. After "Huge" the backdrops are null and the name is
        // "White Marble".
        EXPECT_EQ(mainBackdrop().isNull(), !c.opens);
        EXPECT_EQ(floaterBackdrop().isNull(), !c.opens);
        EXPECT_EQ(Store::skinName, c.opens ? c.row : "White Marble") << "kept when it fails";
        if (c.opens) {
            // White Marble was set just before, so the width of 20 shows that the picture is the
            // one from the file.
            EXPECT_EQ(mainBackdrop().width(), 20);
        }
    }
}

TEST_F(PreferencesLooksTest, TheSliderSetsTheOpacityAndItsLabelAndIsStored) {
    // Has to be set before the launch, since the slider is shown only where translucent windows
    // are available.
    opacity.translucent = true;
    launchNew();
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    MasterPasswordDialog& login = MasterPasswordDialog_ImplicitInstance();
    // The steps build on one another, because a key moves the slider from where the last one left
    // it. The label is the value times ten and the opacity is 1 minus a tenth of the value: 5
    // gives "50%" and 0.5. Page Up goes from 0 straight to 6.
    const struct {
        Qt::Key key;
        int value;
        const char* label;
        double opacity;
    } steps[] = {
        {Qt::Key_Right, 1, "Transparency: 10%", 0.9}, {Qt::Key_Right, 2, "Transparency: 20%", 0.8},
        {Qt::Key_End, 6, "Transparency: 60%", 0.4},   {Qt::Key_Left, 5, "Transparency: 50%", 0.5},
        {Qt::Key_Home, 0, "Transparency: 0%", 1.0},   {Qt::Key_PageUp, 6, "Transparency: 60%", 0.4},
        {Qt::Key_Left, 3, "Transparency: 30%", 0.7},
    };
    inPreferences([&](PreferencesDialog& w) {
        ASSERT_TRUE(w.TransparencySlider.Visible());
        ASSERT_TRUE(w.TransparencyTitleText.Visible());
        // The slider needs the keyboard focus before it is sent keys.
        w.TransparencySlider.widget()->setFocus();
        for (const auto& s : steps) {
            SCOPED_TRACE(s.label);
            // The last step starts at 6 and expects 3 but presses its own key once. These two
            // extra presses bring the slider to 4, and the Left below makes it 3.
            if (s.value == 3) {
                testsupport::pressKey(w.TransparencySlider, Qt::Key_Left);
                testsupport::pressKey(w.TransparencySlider, Qt::Key_Left);
            }
            testsupport::pressKey(w.TransparencySlider, s.key);
            EXPECT_EQ(w.TransparencySlider.Value(), s.value);
            // Checked while the window is still open: the value is stored with the move of the
            // slider and doesn't wait for Close.
            EXPECT_EQ(Store::windowTransparency, s.value);
            EXPECT_EQ(testsupport::shownText(w.TransparencyTitleText), s.label);
            EXPECT_FLOAT_EQ(static_cast<float>(opacity.last[&floater]), s.opacity);
            EXPECT_FLOAT_EQ(static_cast<float>(opacity.last[&login]), s.opacity);
        }
        click(w.PrefCloseButton);
    });
    relaunch();
    EXPECT_EQ(Store::windowTransparency, 3);
    EXPECT_EQ(prefs().TransparencySlider.Value(), 3);
    EXPECT_EQ(testsupport::shownText(prefs().TransparencyTitleText), "Transparency: 30%");
    // The floater is opaque under the pointer and takes the setting again
    // when it leaves.
    FloaterWindow& again = FloaterWindow_ImplicitInstance();
    again.Show();
    ASSERT_TRUE(again.Visible());
    MainWindow_ImplicitInstance().Hide();
    QTest::mouseMove(&again, QPoint(2, 2));
    // The pointer enters near the corner and then moves to the middle, which leaves no doubt that
    // it is over the floater.
    QTest::mouseMove(&again, QPoint(again.width() / 2, again.height() / 2));
    EXPECT_FLOAT_EQ(static_cast<float>(opacity.last[&again]), 1.0f);
    // Forty pixels beyond both edges is outside the window. The opacity returns to 0.7, which is
    // the stored value 3 again.
    QTest::mouseMove(&again, QPoint(again.width() + 40, again.height() + 40));
    EXPECT_FLOAT_EQ(static_cast<float>(opacity.last[&again]), 0.7f);
}

TEST_F(PreferencesLooksTest, WithoutTranslucentWindowsTheSliderIsHiddenAndNothingIsApplied) {
    launchNew();
    // Written straight into the store, because the hidden slider can't be used to set it.
    Store::windowTransparency = 4;
    inPreferences([&](PreferencesDialog& w) {
        EXPECT_FALSE(w.TransparencySlider.Visible());
        EXPECT_FALSE(w.TransparencyTitleText.Visible());
        // The key helper refuses a control that isn't shown; its failure is caught here and must
        // say so.
        EXPECT_NONFATAL_FAILURE(testsupport::pressKey(w.TransparencySlider, Qt::Key_End),
                                "not shown");
        testsupport::replaceText(w.PasswordSizeField, "12");
        click(w.PrefCloseButton);
    });
    relaunch();
    EXPECT_EQ(Store::windowTransparency, 0) << "a stored transparency is not offered here";
    FloaterWindow& floater = FloaterWindow_ImplicitInstance();
    floater.Show();
    MainWindow_ImplicitInstance().Hide();
    QTest::mouseMove(&floater, QPoint(2, 2));
    QTest::mouseMove(&floater, QPoint(floater.width() + 40, floater.height() + 40));
    // Uses count() because reading last[] would itself add an entry. The floater must have had no
    // opacity set at all, not even 1.0, although the pointer has entered and left it.
    EXPECT_EQ(opacity.last.count(&floater), 0u);
}

TEST_F(PreferencesLooksTest, AStyleIsAppliedAtOnceAndStored) {
    launchNew();
    inPreferences([&](PreferencesDialog& w) {
        choosePopupRow(w.ButtonStyleMenu, "Sketch");
        EXPECT_EQ(Store::buttonStyleName, "Sketch");
        w.Close();
    });
    const CanvasButtonClass& add = MainWindow_ImplicitInstance().AddButton;
    EXPECT_FALSE(add.ButtonUpPict.isNull());
    // The expected picture is built by the same routine from the Sketch artwork, so one pixel
    // inside the button is enough to compare the two.
    const fw::Picture sketch = Module1::makeButtonPicture(PictureItems::upaddservicesketch(), true);
    EXPECT_EQ(add.ButtonUpPict.pixel(10, 10), sketch.pixel(10, 10));
    // The first visit ended with a plain Close() call; this one goes through the Close button
    // before the restart reads the style back.
    inPreferences([&](PreferencesDialog& w) { click(w.PrefCloseButton); });
    relaunch();
    EXPECT_EQ(Store::buttonStyleName, "Sketch");
    EXPECT_EQ(prefs().ButtonStyleMenu.Text(), "Sketch");
}

TEST_F(PreferencesLooksTest, TheFallBacksOwnChangeIsSwallowedAndTheUsersNextPickCounts) {
    launchNew();
    // A stored style that is no loaded style: the routine falls back to
    // "WinXP" and selects that row itself.
    prefs().ButtonStyleMenu.setListIndex(0);
    Store::buttonStyleName = "Vanished";
    Module1::applyButtonStyle();
    EXPECT_EQ(Store::buttonStyleName, "WinXP");
    EXPECT_EQ(prefs().ButtonStyleMenu.Text(), "WinXP");
    // A flag left set would swallow the next change as well, and that would be the user's own
    // pick.
    EXPECT_FALSE(Styles::skipButtonStyleChange) << "its own change was swallowed";
    inPreferences([&](PreferencesDialog& w) {
        // "WinXP" is selected at this point, so picking "Aqua" is a real change of row and has to
        // reach the store.
        choosePopupRow(w.ButtonStyleMenu, "Aqua");
        EXPECT_EQ(Store::buttonStyleName, "Aqua") << "the user's pick is not swallowed";
        w.Close();
    });
}

}  // namespace
