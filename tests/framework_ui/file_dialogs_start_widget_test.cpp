// Qt's own file dialogs, as the programs show them: each starts in the
// user's home folder, or in the folder of the last choice while it exists,
// never in the folder the program was started from.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <optional>

#include "framework/dialogs.h"
#include "framework/folders.h"
#include "framework/ui/qt_text.h"
#include "support/widget_fixture.h"

namespace {

class FileDialogsStartTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        root_ = fw::FolderItem(folders.root());
        ASSERT_TRUE(root_.child("home").createAsFolder());
        ASSERT_TRUE(root_.child("started-here").createAsFolder());
        previousFolder_ = std::filesystem::current_path();
        std::filesystem::current_path(root_.child("started-here").path());
        scripted_ = fw::setDialogs(nullptr);  // the Qt dialogs
    }
    void TearDown() override {
        fw::setDialogs(scripted_);
        std::filesystem::current_path(previousFolder_);
        WidgetTest::TearDown();
    }

    // Answers the next Qt file dialog as soon as it is up: notes the folder
    // it shows, then chooses pick (a path) or cancels.
    void answer(std::optional<std::string> pick) {
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, pick] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr) {
                // Never left waiting: after a while whatever dialog is up is
                // closed and the test fails.
                if (++tries_ < 200) return;
                ADD_FAILURE() << "no file dialog came up";
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
            } else {
                shownFolders_.push_back(fw::ui::fromQt(dialog->directory().absolutePath()));
                if (pick) {
                    dialog->selectFile(fw::ui::toQt(*pick));
                    static_cast<QDialog*>(dialog)->accept();  // as its Open button does
                } else {
                    dialog->reject();
                }
            }
            tries_ = 0;
            timer->stop();
            timer->deleteLater();
        });
        timer->start();
    }

    fw::FolderItem root_;
    std::filesystem::path previousFolder_;
    fw::Dialogs* scripted_ = nullptr;
    std::vector<std::string> shownFolders_;
    int tries_ = 0;
};

TEST_F(FileDialogsStartTest, TheyStartAtHomeThenWhereTheLastChoiceWasMade) {
    const fw::FolderItem home = root_.child("home");
    const fw::FolderItem elsewhere = root_.child("elsewhere");
    ASSERT_TRUE(elsewhere.createAsFolder());
    const fw::FolderItem file = elsewhere.child("bookmarks.html");
    std::ofstream(file.path()) << "<html></html>";

    answer(file.path());
    const std::optional<fw::FolderItem> opened = fw::dialogs().chooseFileToOpen({});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->path(), file.path());

    fw::FileDialogOptions save;
    save.defaultName = "Export.txt";
    answer(std::nullopt);
    EXPECT_FALSE(fw::dialogs().chooseFileToSave(save));

    // A folder that is gone is no place to start.
    std::filesystem::remove_all(elsewhere.path());
    answer(std::nullopt);
    EXPECT_FALSE(fw::dialogs().chooseFolder({}));

    EXPECT_EQ(shownFolders_,
              (std::vector<std::string>{home.path(), elsewhere.path(), home.path()}));
}

}  // namespace
