// Text sizes in the designs' unit, and the fit check the window tests use:
// each kind of control reports a text that its size cuts and passes one that
// fits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>

#include "framework/ui/check_box.h"
#include "framework/ui/label.h"
#include "framework/ui/menu.h"
#include "framework/ui/popup_menu.h"
#include "framework/ui/push_button.h"
#include "framework/ui/window.h"
#include "support/text_fit.h"
#include "support/widget_fixture.h"

namespace {

// Checks how text sizes pass from a window to its controls, then whether cutTexts finds texts too
// large for their controls. SizedWindow holds one control of each kind under test, plus a second
// label for texts of several lines. The size tests read the fonts of the Qt widgets directly. The
// fit test is run once per FitCase: it hides all the controls, sets up and shows the one the case
// names, and compares the result with the expected verdict.
class SizedWindow : public fw::ui::Window {
public:
    SizedWindow() : Window("SizedWindow") { setFixedDesignSize(300, 200); }
    fw::ui::Label Title{*this, "Master Password:"};
    fw::ui::Label Notes{*this};
    fw::ui::PushButton Button{*this, "Print Details"};
    fw::ui::CheckBox Box{*this, "Enable Auto-Distribution"};
    fw::ui::PopupMenu Popup{*this};
};

using TextSizesTest = testsupport::WidgetTest;

TEST_F(TextSizesTest, SizesAreDesignPointsWhateverTheSystemFont) {
    SizedWindow window;
    window.setTextSize(12);
    // The check box gets a size of its own and the popup asks for the system's, so only the title
    // is left to follow the window.
    window.Box.setTextSize(16);
    window.Popup.setTextSize(0);
    EXPECT_EQ(window.TextSize(), 12);
    EXPECT_EQ(window.Title.widget()->font().pixelSize(), 12) << "follows its window";
    EXPECT_EQ(window.Box.TextSize(), 16);
    EXPECT_EQ(window.Box.widget()->font().pixelSize(), 16);
    EXPECT_EQ(window.Popup.widget()->font().pointSizeF(), QApplication::font().pointSizeF())
        << "0 is the system's size";
    window.setTextSize(10);
    EXPECT_EQ(window.Title.widget()->font().pixelSize(), 10);
    EXPECT_EQ(window.Box.widget()->font().pixelSize(), 16) << "a control's own size stays";
}

TEST_F(TextSizesTest, TheMenuBarKeepsTheSystemSize) {
    // Declared before the window, so the bar is destroyed after it and outlives the window it is
    // installed in.
    fw::ui::MenuBar bar;
    bar.addMenu("FileMenu", "File");
    SizedWindow window;
    bar.installIn(window);
    // Set after the bar is in place, so a bar that took its font from the window would change
    // here.
    window.setTextSize(20);
    window.Show();
    EXPECT_EQ(window.menuBar()->font(), QApplication::font());
    // The height is still the 200 of the design: the bar's own height is not counted in it.
    EXPECT_EQ(window.Height(), 200);
}

// Each row: what the control holds, at which size, and whether it fits.
struct FitCase {
    const char* what;
    int size;
    bool fits;
};

class TextFitTest : public testsupport::WidgetTest,
                    public ::testing::WithParamInterface<FitCase> {};

TEST_P(TextFitTest, ReportsOnlyCutTexts) {
    const FitCase c = GetParam();
    SizedWindow window;
    window.setTextSize(c.size);
    // With everything hidden first, only the control of the case is on show when the check runs.
    // The list's type is spelled out because the addresses are of different classes.
    for (fw::ui::Control* control : std::initializer_list<fw::ui::Control*>{
             &window.Title, &window.Notes, &window.Button, &window.Box, &window.Popup})
        control->setVisible(false);
    const std::string what = c.what;
    // The names must match those in the case list below; one that matches no branch would leave
    // every control hidden.
    if (what == "label") {
        window.Title.setBounds(10, 10, 116, 20);
        window.Title.setVisible(true);
    } else if (what == "wrapped label") {
        window.Notes.setBounds(10, 10, 200, 30);
        window.Notes.setMultiline(true);
        window.Notes.setText(
            "Three lines of words at this size do not fit in the two lines of room this label "
            "has.");
        window.Notes.setVisible(true);
    } else if (what == "lines") {
        window.Notes.setBounds(10, 10, 200, 30);
        // Each CR starts a new line, with no need for the multiline setting. Three lines share 30
        // pixels, 10 each, which is enough at size 8 and too little at 12.
        window.Notes.setText("one\rtwo\rthree");
        window.Notes.setVisible(true);
    } else if (what == "button") {
        window.Button.setBounds(10, 10, 101, 25);
        window.Button.setVisible(true);
    } else if (what == "check box") {
        window.Box.setBounds(10, 10, 193, 20);
        window.Box.setVisible(true);
    } else if (what == "popup") {
        window.Popup.setBounds(10, 10, 190, 20);
        window.Popup.AddRow("All");
        // This long row decides the case; the short one would fit at either size.
        window.Popup.AddRow("12:59PM September 30, 2014");
        window.Popup.setVisible(true);
    }
    window.Show();
    const std::vector<std::string> cut = testsupport::cutTexts(window);
    // On a mismatch the first cut text is printed; front() may not be called on an empty list,
    // hence the test before it.
    EXPECT_EQ(cut.empty(), c.fits) << (cut.empty() ? "" : cut.front());
}

// Each kind appears at one size that fits and at a larger one that does not, with the same bounds,
// so a check that always gave one answer would fail.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TextFitTest,
    ::testing::Values(FitCase{"label", 12, true}, FitCase{"label", 16, false},
                      FitCase{"wrapped label", 12, false}, FitCase{"wrapped label", 8, true},
                      FitCase{"lines", 8, true}, FitCase{"lines", 12, false},
                      FitCase{"button", 11, true}, FitCase{"button", 16, false},
                      FitCase{"check box", 12, true}, FitCase{"check box", 16, false},
                      FitCase{"popup", 10, true}, FitCase{"popup", 12, false}),
    [](const ::testing::TestParamInfo<FitCase>& info) {
        // Test names may hold only letters, digits and underscores, and must differ: "wrapped
        // label" at 12 becomes wrapped_label_12, the size keeping it apart from the row at 8.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name + "_" + std::to_string(info.param.size);
    });

}  // namespace
