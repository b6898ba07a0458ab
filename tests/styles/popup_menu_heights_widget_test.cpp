// The start-up's popup heights: the online account window's sync-time popup
// moves 3 pixels up and becomes 25 high; nothing else of it changes.
#include <gtest/gtest.h>

#include "app/start_up_looks.h"
#include "onlinesync/online_sync_dialog.h"
#include "styles/button_styles.h"
#include "support/widget_fixture.h"

namespace {

using PopupMenuHeightsTest = testsupport::WidgetTest;

TEST_F(PopupMenuHeightsTest, TheSyncTimePopupMovesUpThreeAndIsTwentyFiveHigh) {
    fw::ui::PopupMenu& popup = OnlineSyncDialog_ImplicitInstance().SyncTimePopupMenu;
    const int left = popup.Left();
    const int top = popup.Top();
    const int width = popup.Width();
    Module1::adjustPopupMenuHeights();
    EXPECT_EQ(popup.Top(), top - 3);
    EXPECT_EQ(popup.Height(), 25);
    EXPECT_EQ(popup.Left(), left);
    EXPECT_EQ(popup.Width(), width);
    EXPECT_FALSE(OnlineSyncDialog_ImplicitInstance().Visible());
}

}  // namespace
