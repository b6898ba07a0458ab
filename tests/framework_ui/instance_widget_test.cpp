// The implicit instance: one window per class, made on first use; a close
// ends it unless the design keeps the window, which is then only hidden.
#include <gtest/gtest.h>

#include "framework/ui/implicit_instance.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

// Checks how long a window lives when it is reached through the accessor that CX_IMPLICIT_INSTANCE
// gives its class. The window classes differ in what happens around opening and closing: one
// simply ends, one is kept, one is shown by design and one refuses to close. This counter is
// raised by two of the constructors, so a serial tells a newly made window from one that was there
// before.
int made = 0;

class ToolWindow : public fw::ui::Window {
public:
    ToolWindow() : Window("ToolWindow") { serial = ++made; }
    void Event_Close() override { ++closes; }
    int serial;
    int closes = 0;
};
CX_IMPLICIT_INSTANCE(ToolWindow)

class KeptWindow : public fw::ui::Window {
public:
    KeptWindow() : Window("KeptWindow") {
        setKeptOnClose(true);
        serial = ++made;
    }
    int serial;
};
CX_IMPLICIT_INSTANCE(KeptWindow)

class ShownWindow : public fw::ui::Window {
public:
    ShownWindow() : Window("ShownWindow") { setDesignVisible(true); }
    // Visibility is sampled inside Open, because once the accessor returns the window is already
    // shown and the order of the two steps can no longer be seen.
    void Event_Open() override { openedHidden = !isVisible(); }
    bool openedHidden = false;
};
CX_IMPLICIT_INSTANCE(ShownWindow)

class RefusingWindow : public fw::ui::Window {
public:
    RefusingWindow() : Window("RefusingWindow") {}
    bool Event_CancelClose(bool) override { return true; }
};
CX_IMPLICIT_INSTANCE(RefusingWindow)

using InstanceTest = testsupport::WidgetTest;

TEST_F(InstanceTest, AccessorMakesTheWindowOnceAndHiddenUnlessDesignedVisible) {
    ToolWindow& first = ToolWindow_ImplicitInstance();
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(first.isOpened()) << "Event_Open has run";
    first.Hide();
    EXPECT_EQ(&ToolWindow_ImplicitInstance(), &first) << "a hidden window counts";

    ShownWindow& shown = ShownWindow_ImplicitInstance();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_TRUE(shown.openedHidden);
}

TEST_F(InstanceTest, ClosingEndsTheInstanceAndTheAccessorMakesAFreshOne) {
    ToolWindow& first = ToolWindow_ImplicitInstance();
    // Copied before the close, since the instance ends with it. The counter runs on from test to
    // test, so the check compares with this value and not with a fixed number.
    const int firstSerial = first.serial;
    first.Show();
    EXPECT_TRUE(first.Close());
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(ToolWindow_ImplicitInstance().serial, firstSerial + 1);
}

TEST_F(InstanceTest, KeptWindowIsOnlyHiddenByItsClose) {
    KeptWindow& kept = KeptWindow_ImplicitInstance();
    kept.Show();
    EXPECT_TRUE(kept.Close());
    EXPECT_FALSE(kept.isVisible());
    // An equal serial shows that no second constructor ran; a remade window would have a higher
    // one.
    EXPECT_EQ(KeptWindow_ImplicitInstance().serial, kept.serial);
}

TEST_F(InstanceTest, CancelledCloseKeepsTheInstance) {
    RefusingWindow& window = RefusingWindow_ImplicitInstance();
    window.Show();
    EXPECT_FALSE(window.Close());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(&RefusingWindow_ImplicitInstance(), &window);
}

}  // namespace
