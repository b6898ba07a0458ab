// What the button-style tests share: a fixture that starts every run from
// the built-in state, custom styles made in memory, and the looks and points
// of a dressed picture button.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QTest>
#include <optional>
#include <string>

#include <cctype>
#include <cstdlib>
#include <utility>
#include "delivery/canvas_button.h"
#include "framework/picture.h"
#include "framework/ui/window.h"
#include "styles/button_styles.h"
#include "support/widget_fixture.h"

#include "util/shell_state.h"
#include "framework/ui/popup_menu.h"
#include "prefs/preferences_dialog.h"
#include "store/main_window_in_use.h"
#include "store/preferences_state.h"

namespace stylestest {

// Whether two pictures have the same size and the same pixels.
bool sameLook(const fw::Picture& a, const fw::Picture& b);

// Whether the button shows the pictures the routine makes from image: the
// up picture and the backdrop with the image at (1, 1), the down picture
// with it at (0, 0).
::testing::AssertionResult dressedWith(const CanvasButtonClass& button, const fw::Picture& image);

// A custom style's 18 pictures, each of the size its file name gives:
// white, with a square of colour inset by 4 pixels.
Styles::ButtonStyleDict makeCustomStyle(fw::Color colour);
// Loads the style as the start-up does: its name and pictures at the end of
// the lists, its name as a row of the preferences window's style menu.
void loadCustomStyle(const std::string& name, const Styles::ButtonStyleDict& pictures);

// A point of the button that both its down and its up picture draw on, so a
// press there is taken and a release there raises Action.
std::optional<QPoint> drawnPoint(const CanvasButtonClass& button);
// A point on the white margin of the down picture: a press there is refused.
QPoint whitePoint(const CanvasButtonClass& button);
bool showsDownPicture(const CanvasButtonClass& button);
bool showsUpPicture(const CanvasButtonClass& button);

// The user's press and release with the left button, in the button's own
// coordinates.
void press(CanvasButtonClass& button, QPoint at);
void release(CanvasButtonClass& button, QPoint at);

// Whether a window of that class exists, hidden or shown.
bool windowExists(const std::string& className);

class StyleTest : public testsupport::WidgetTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

namespace detail {

// "lock25x25.png" gives 25 and 25.
inline std::pair<int, int> sizeInName(const std::string& file) {
    const size_t x = file.rfind('x');
    size_t start = x;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(file[start - 1])))
        --start;
    return {std::atoi(file.c_str() + start), std::atoi(file.c_str() + x + 1)};
}

}  // namespace detail

inline bool sameLook(const fw::Picture& a, const fw::Picture& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    if (a.width() != b.width() || a.height() != b.height()) return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!(a.pixel(x, y) == b.pixel(x, y))) return false;
    return a.transparent() == b.transparent();
}

inline ::testing::AssertionResult dressedWith(const CanvasButtonClass& button,
                                              const fw::Picture& image) {
    if (image.isNull()) return ::testing::AssertionFailure() << "no image to compare with";
    const fw::Picture up = Module1::makeButtonPicture(image, true);
    const fw::Picture down = Module1::makeButtonPicture(image, false);
    if (!sameLook(button.ButtonUpPict, up)) return ::testing::AssertionFailure() << "up picture";
    if (!sameLook(button.Backdrop(), up)) return ::testing::AssertionFailure() << "backdrop";
    if (!sameLook(button.ButtonDownPict, down))
        return ::testing::AssertionFailure() << "down picture";
    return ::testing::AssertionSuccess();
}

inline Styles::ButtonStyleDict makeCustomStyle(fw::Color colour) {
    Styles::ButtonStyleDict pictures;
    for (const std::string& file : Styles::requiredButtonFiles()) {
        const auto [width, height] = detail::sizeInName(file);
        fw::Picture picture(width, height);
        picture.fillRect(4, 4, width - 8, height - 8, colour);
        picture.setTransparent(true);
        pictures.set(file, picture);
    }
    return pictures;
}

inline void loadCustomStyle(const std::string& name, const Styles::ButtonStyleDict& pictures) {
    Styles::buttonStyleNames.push_back(name);
    Styles::buttonStyleDicts.push_back(pictures);
    PreferencesDialog_ImplicitInstance().ButtonStyleMenu.AddRow(name);
}

inline std::optional<QPoint> drawnPoint(const CanvasButtonClass& button) {
    for (int y = 0; y < button.ButtonDownPict.height(); ++y)
        for (int x = 0; x < button.ButtonDownPict.width(); ++x)
            if (button.pictureButtonPushed(button.ButtonDownPict, x, y) &&
                button.pictureButtonPushed(button.ButtonUpPict, x, y))
                return QPoint(x, y);
    return std::nullopt;
}

inline QPoint whitePoint(const CanvasButtonClass& button) {
    return {button.ButtonDownPict.width() - 1, button.ButtonDownPict.height() - 1};
}

inline bool showsDownPicture(const CanvasButtonClass& button) {
    return !button.ButtonDownPict.isNull() &&
           button.Backdrop().impl() == button.ButtonDownPict.impl();
}

inline bool showsUpPicture(const CanvasButtonClass& button) {
    return !button.ButtonUpPict.isNull() && button.Backdrop().impl() == button.ButtonUpPict.impl();
}

inline void press(CanvasButtonClass& button, QPoint at) {
    QTest::mousePress(button.widget(), Qt::LeftButton, {}, at);
}

inline void release(CanvasButtonClass& button, QPoint at) {
    QTest::mouseMove(button.widget(), at);
    QTest::mouseRelease(button.widget(), Qt::LeftButton, {}, at);
}

inline bool windowExists(const std::string& className) {
    for (const fw::ui::Window* window : fw::ui::allWindows())
        if (window->className() == className) return true;
    return false;
}

inline void StyleTest::SetUp() {
    Store::buttonStyleName = "WinXP";
    Styles::skipButtonStyleChange = false;
    Styles::buttonStyleNames.clear();
    Styles::buttonStyleDicts.clear();
    App::useFloaterWindow = true;
    MainWindowState::mainWindowInUse = true;
}

inline void StyleTest::TearDown() {
    WidgetTest::TearDown();
    Styles::buttonStyleNames.clear();
    Styles::buttonStyleDicts.clear();
    Styles::skipButtonStyleChange = false;
    Store::buttonStyleName.clear();
}

}  // namespace stylestest
