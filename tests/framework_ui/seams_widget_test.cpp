// The Qt side of the seams, and the test doubles that replace it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "framework/clipboard.h"
#include "framework/dialogs.h"
#include "framework/folders.h"
#include "framework/key_state.h"
#include "framework/screen.h"
#include "framework/ui/qt_interaction.h"
#include "framework/ui/window.h"
#include "support/widget_fixture.h"

namespace {

using SeamsTest = testsupport::WidgetTest;

TEST_F(SeamsTest, SystemClipboardCarriesExtraFormats) {
    // Null selects the system clipboard in place of the fixture's double, which is returned and
    // put back at the end.
    fw::Clipboard* fake = fw::setClipboard(nullptr);
    fw::clipboard().setText("s3cret", {{"x-kde-passwordManagerHint", "secret"}});
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), QString("s3cret"));
    // Read through Qt instead of the seam, to show that the extra format really reached the system
    // clipboard.
    EXPECT_EQ(data->data("x-kde-passwordManagerHint"), QByteArray("secret"));
    EXPECT_TRUE(fw::clipboard().hasText());
    EXPECT_EQ(fw::clipboard().text(), "s3cret");
    EXPECT_EQ(fw::clipboard().data("x-kde-passwordManagerHint"), "secret");

    QApplication::clipboard()->setText("from another program");
    // New content set from elsewhere replaces the extra formats too; a format that is absent reads
    // as an empty string.
    EXPECT_EQ(fw::clipboard().data("x-kde-passwordManagerHint"), "");
    fw::setClipboard(fake);
}

TEST_F(SeamsTest, DoublesStandInForTheSystem) {
    fw::clipboard().setText("one", {});
    EXPECT_EQ(clipboard.history(), std::vector<std::string>{"one"});
    EXPECT_NE(QApplication::clipboard()->text().toStdString(), "one")
        << "the system clipboard is untouched";

    // Sets Shift alone, so commandKey is false until the control flag is added below.
    keys.held = {true, false, false};
    EXPECT_TRUE(fw::shiftKey());
    EXPECT_FALSE(fw::commandKey());
    keys.held.control = true;
    EXPECT_TRUE(fw::commandKey()) << "Command is the Control key here";
    EXPECT_TRUE(fw::controlKey());

    // Counts calls of the failure callbacks. It stays 0 because the double records each address or
    // file instead of opening it, and reports no failure.
    int notOpened = 0;
    fw::showUrl("https://example.org/", [&] { ++notOpened; });
    fw::openWithDesktop(fw::FolderItem("/tmp/User_Manual/contents.html"), [&] { ++notOpened; });
    EXPECT_EQ(notOpened, 0);
    EXPECT_EQ(desktop.urls, std::vector<std::string>{"https://example.org/"});
    EXPECT_EQ(desktop.files, std::vector<std::string>{"/tmp/User_Manual/contents.html"});

    // The depth comes from the value just set, while the height of 875 is what the double supplies
    // by itself.
    screen.bitsPerPixel = 16;
    EXPECT_EQ(fw::screenDepth(), 16);
    EXPECT_EQ(fw::screenAvailableArea().height, 875);
    EXPECT_EQ(fw::programFolder().path(), folders.root() + "/program");
    EXPECT_TRUE(fw::applicationSupportFolder().exists());
}

TEST_F(SeamsTest, OffscreenScreenReportsThirtyTwoBitsAndAnArea) {
    fw::Screen* fake = fw::setScreen(nullptr);
    EXPECT_EQ(fw::screenDepth(), 32);
    EXPECT_GT(fw::screenAvailableArea().width, 0);
    fw::setScreen(fake);
}

TEST_F(SeamsTest, WindowOpacityGoesThroughItsSeam) {
    fw::ui::Window window("FloaterWindow");
    window.setOpacity(0.7);
    // Looked up in the double's record for this window, not asked of Qt, so the test does not
    // depend on a platform that supports opacity.
    EXPECT_DOUBLE_EQ(opacity.last[&window], 0.7);
}

TEST_F(SeamsTest, QtInteractionShowsItsMessageThroughTheDialogsSeam) {
    fw::ui::QtInteraction qt;
    // The local object must not stay installed after the test, so the previous interaction is
    // restored below.
    fw::Interaction* previous = fw::setInteraction(&qt);
    // The message is announced before it is shown. The call then passes through the Qt interaction
    // to the scripted dialogs.
    dialogs.expectMessage("Module1.getInstallationID");
    fw::messageBox("Module1.getInstallationID");
    fw::setInteraction(previous);
}

TEST_F(SeamsTest, FileDialogsAnswerFromTheScript) {
    dialogs.answerOpenFile(std::string("/tmp/in.txt"));
    // An empty optional stands for the user cancelling, and the caller gets an empty result back.
    dialogs.answerSaveFile(std::nullopt);
    fw::FileDialogOptions options;
    options.title = "Import";
    options.filter = "text/plain;text/csv";
    options.extensions = {"txt", "csv"};
    const std::optional<fw::FolderItem> chosen = fw::dialogs().chooseFileToOpen(options);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path(), "/tmp/in.txt");
    EXPECT_FALSE(fw::dialogs().chooseFileToSave(options).has_value()) << "cancelled";
    // The cancelled dialog counts as shown too, hence two entries.
    ASSERT_EQ(dialogs.fileDialogsShown().size(), 2u);
    EXPECT_EQ(dialogs.fileDialogsShown()[0].filter, "text/plain;text/csv");
}

}  // namespace
