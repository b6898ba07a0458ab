// A built-in picture whose file is missing leaves only the controls that
// show it without pictures; every other control is dressed as usual.
#include <gtest/gtest.h>

#include <filesystem>

#include "delivery/floater_window.h"
#include "framework/executable_file.h"
#include "mainwindow/main_window.h"
#include "store/preferences_state.h"
#include "styles/picture_items.h"
#include "styles/style_fixture.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Redirects the program's folder to a temporary one through fw::setExecutableFile and then applies
// the "Sketch" style from the pictures copied there. PictureItems has to forget its pictures after
// each change of folder, or the test would go on with those read earlier. The base SetUp runs
// first and the base TearDown last, so the redirection lies wholly inside the base fixture's
// lifetime.
class MissingPictureTest : public stylestest::StyleTest {
protected:
    // A program folder of its own whose Resources hold every built-in
    // picture but one.
    void SetUp() override {
        StyleTest::SetUp();
        // Asked for before the redirection below, while it still names the build's own folder.
        const fs::path real = PictureItems::resourcesFolder().path();
        ASSERT_TRUE(fs::exists(real / "uplockbigsketch.png")) << "the build's pictures";
        const fs::path root = program_.path();
        fs::create_directories(root / "bin");
        // Without the recursive option this creates the target folder and copies the files
        // directly inside, not subfolders.
        fs::copy(real, root / "Resources");
        fs::remove(root / "Resources" / "uplockbigsketch.png");
        fw::setExecutableFile((root / "bin" / "custodex").string());
        PictureItems::forgetForTesting();
    }
    void TearDown() override {
        fw::setExecutableFile("");
        // Forgotten again, so that no later test meets pictures read from the temporary folder.
        PictureItems::forgetForTesting();
        StyleTest::TearDown();
    }
    testsupport::TempFolder program_;
};

TEST_F(MissingPictureTest, OnlyTheControlsOfTheMissingPictureStayEmpty) {
    Store::buttonStyleName = "Sketch";
    Module1::applyButtonStyle();
    // Both windows have a lock button showing the missing picture.
    for (const CanvasButtonClass* lock : {&MainWindow_ImplicitInstance().LockButton,
                                          &FloaterWindow_ImplicitInstance().LockButton}) {
        EXPECT_TRUE(lock->ButtonUpPict.isNull());
        EXPECT_TRUE(lock->Backdrop().isNull());
        EXPECT_TRUE(lock->ButtonDownPict.isNull());
    }
    EXPECT_TRUE(stylestest::dressedWith(MainWindow_ImplicitInstance().UnmaskButton,
                                        PictureItems::styleItem("uplook", "Sketch")));
    EXPECT_TRUE(stylestest::dressedWith(FloaterWindow_ImplicitInstance().ExpandButton,
                                        PictureItems::styleItem("upmaximize2", "Sketch")));
    EXPECT_FALSE(MainWindow_ImplicitInstance().DropCanvas.Backdrop().isNull());
}

}  // namespace
