// The change summary window on its own, as both of its callers show it: the
// title and message set first, a new window, its rows, folded, modal.
#include "transfer/sync_info_dialog.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "misc/general_message_dialog.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

class SyncInfoDialogTest : public testsupport::WidgetTest {
protected:
    // One report: a new window filled with rows, folded and shown modally;
    // answer acts on it. The window is gone afterwards.
    void report(const std::vector<std::string>& rows, std::function<void(SyncInfoDialog&)> answer) {
        QPointer<SyncInfoDialog> window = new SyncInfoDialog();
        window->open();
        for (const std::string& row : rows)
            window->ServiceChangeListBox.AddRow(row);
        window->DisclosureTriangle1.setValue(false);
        window->setHeight(SyncInfoDialog::kFoldedHeight);
        dialogs.onModal<SyncInfoDialog>(std::move(answer));
        window->ShowModal();
        if (window) window->deleteLater();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.isNull()) << "no window outlives its report";
    }
};

TEST_F(SyncInfoDialogTest, AnEmptyListCopiesAnEmptyText) {
    Module1::messageWindowTitle = "Import Complete";
    Module1::messageWindowText = "Nothing";
    clipboard.setText("before", {});
    report({}, [&](SyncInfoDialog& w) {
        EXPECT_EQ(w.Title(), "Import Complete");
        testsupport::click(w.DisclosureTriangle1);
        testsupport::click(w.CopyToClipboardButton);
        EXPECT_TRUE(clipboard.hasText());
        EXPECT_EQ(clipboard.text(), "");
        testsupport::click(w.OKButton);
    });
}

// Pasted into an editor on this system, the copy keeps its lines.
TEST_F(SyncInfoDialogTest, CopyToClipboardEndsEachLineWithLF) {
    Module1::messageWindowTitle = "Import Complete";
    Module1::messageWindowText = "The following changes have been made:";
    report({"Service added: Work / Mail", "Service added: Home / Bank"}, [&](SyncInfoDialog& w) {
        testsupport::click(w.DisclosureTriangle1);
        testsupport::click(w.CopyToClipboardButton);
        EXPECT_EQ(clipboard.text(), "Service added: Work / Mail\nService added: Home / Bank\n");
        testsupport::click(w.OKButton);
    });
}

// Each report starts folded at its place, whatever the last one was left in,
// with the texts set before it was built.
TEST_F(SyncInfoDialogTest, EveryReportIsANewFoldedWindow) {
    Module1::messageWindowTitle = "Synchronization Complete";
    Module1::messageWindowText = "First";
    report({"A", "B"}, [&](SyncInfoDialog& w) {
        testsupport::click(w.DisclosureTriangle1);
        testsupport::click(w.CopyToClipboardButton);
        EXPECT_EQ(clipboard.text(), "A\nB\n");
        EXPECT_EQ(w.ServiceChangeListBox.ListIndex(), -1) << "copying selects nothing";
        w.setLeft(300);
        // Escape has no button to press; the close box ends the window.
        testsupport::pressKey(w, Qt::Key_Escape);
        EXPECT_TRUE(w.Visible());
        w.Close();
    });
    Module1::messageWindowText = "Second";
    report({"C"}, [&](SyncInfoDialog& w) {
        EXPECT_EQ(w.MessageText.Text(), "Second");
        EXPECT_EQ(w.Left(), 60);
        EXPECT_EQ(w.Top(), 100);
        EXPECT_EQ(w.Height(), SyncInfoDialog::kFoldedHeight);
        EXPECT_EQ(w.MoreLessText.Text(), "More Details:");
        EXPECT_FALSE(w.DisclosureTriangle1.Value());
        EXPECT_EQ(w.ServiceChangeListBox.ListCount(), 1);
        testsupport::click(w.OKButton);
    });
}

TEST_F(SyncInfoDialogTest, TheTriangleFoldsAndUnfoldsAgainAndAgain) {
    report({"A"}, [&](SyncInfoDialog& w) {
        for (int turn = 0; turn < 2; ++turn) {
            testsupport::click(w.DisclosureTriangle1);
            EXPECT_EQ(w.Height(), SyncInfoDialog::kUnfoldedHeight);
            EXPECT_EQ(w.Width(), 556);
            EXPECT_EQ(w.MoreLessText.Text(), "Less Details:");
            testsupport::click(w.DisclosureTriangle1);
            EXPECT_EQ(w.Height(), SyncInfoDialog::kFoldedHeight);
            EXPECT_EQ(w.MoreLessText.Text(), "More Details:");
        }
        testsupport::click(w.OKButton);
    });
}

}  // namespace
