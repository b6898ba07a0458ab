// The program's identity on the desktop: the desktop entry its windows
// belong to, and the icon every window carries, read from the first icon
// theme folder that holds it.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QWidget>
#include <filesystem>

#include "framework/application.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Builds the layout of an icon theme: side 48 gives theme/48x48/apps/name.png. The image is one
// solid colour, by which the test recognises it later.
void writeIcon(const fs::path& theme, int side, const char* name) {
    const fs::path folder = theme / (std::to_string(side) + "x" + std::to_string(side)) / "apps";
    fs::create_directories(folder);
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(QColor(200, 30, 40));
    // A fatal assertion leaves only this helper, not the test that called it.
    ASSERT_TRUE(image.save(QString::fromStdString((folder / (std::string(name) + ".png")).string())));
}

class ProgramIdentityTest : public ::testing::Test {
protected:
    // Both settings belong to the whole application, so without this an icon set by one test would
    // show up in the next.
    void TearDown() override {
        QGuiApplication::setDesktopFileName(QString());
        QGuiApplication::setWindowIcon(QIcon());
    }
    testsupport::TempFolder folder_;
};

TEST_F(ProgramIdentityTest, EveryWindowCarriesTheIconOfTheFirstFolderThatHoldsIt) {
    const fs::path empty = fs::path(folder_.path()) / "empty";
    const fs::path other = fs::path(folder_.path()) / "other";
    const fs::path theme = fs::path(folder_.path()) / "hicolor";
    fs::create_directories(empty);
    // This folder holds an icon, but under another name, so finding some icon is not enough to
    // stop the search.
    writeIcon(other, 16, "someone.else");
    writeIcon(theme, 16, "org.example.app");
    writeIcon(theme, 48, "org.example.app");
    writeIcon(theme, 256, "org.example.app");

    // The search must pass over four entries before the right one: an item without a path, a
    // folder that does not exist, an empty one, and one with a different icon.
    fw::setProgramIdentity("org.example.app", "org.example.app",
                           {fw::FolderItem(), fw::FolderItem((fs::path(folder_.path()) / "gone").string()),
                            fw::FolderItem(empty.string()), fw::FolderItem(other.string()),
                            fw::FolderItem(theme.string())});

    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "org.example.app");
    const QList<QSize> sizes = QGuiApplication::windowIcon().availableSizes();
    // One size for each file written: 16, 48 and 256.
    EXPECT_EQ(sizes.size(), 3) << "every size of the folder";
    EXPECT_TRUE(sizes.contains(QSize(48, 48)));
    // A window without an icon of its own shows the program's.
    QWidget window;
    // The 48 pixel image is sampled at its centre, (24, 24), and must have the colour that
    // writeIcon filled in.
    EXPECT_EQ(window.windowIcon().pixmap(48).toImage().pixelColor(24, 24), QColor(200, 30, 40));
}

TEST_F(ProgramIdentityTest, WithoutTheIconAnywhereTheDesktopEntryIsStillNamed) {
    fw::setProgramIdentity("", "org.example.missing", {fw::FolderItem(folder_.path())});
    EXPECT_EQ(QGuiApplication::desktopFileName().toStdString(), "");
    // No sizes means that no icon was set; a search that finds nothing leaves the windows without
    // one.
    EXPECT_TRUE(QGuiApplication::windowIcon().availableSizes().isEmpty());
}

}  // namespace
