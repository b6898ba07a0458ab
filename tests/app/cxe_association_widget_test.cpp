// The desktop edition's '.cxe' association in its freedesktop form, with the
// XDG folders in a temporary folder: no known type registers without asking,
// another program's default asks (Yes registers, No and the close box leave
// everything as it was), our own asks nothing.
#include "app/cxe_association.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cstdlib>

#include "app/xdg_association.h"
#include "framework/external_program.h"
#include "framework/folders.h"
#include "login/master_password_state.h"
#include "misc/associate_cxe_files_dialog.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace {

// Gives each test the paths of the three files a registration touches: the type's package, the
// desktop entry and the user's list of defaults. They are worked out at each call, so they follow
// the folders in force at that moment.
class CxeAssociationTest : public testsupport::WidgetTest {
protected:
    fw::FolderItem share() { return fw::applicationSupportFolder(); }
    fw::FolderItem package() { return share().child("mime/packages/custodex-document.xml"); }
    fw::FolderItem entry() { return share().child("applications/custodex-document.desktop"); }
    fw::FolderItem mimeapps() { return fw::preferencesFolder().child("mimeapps.list"); }
    // Another program's type for *.cxe, its default in the user's list.
    void anotherProgramOwnsCxe() {
        // A globs2 line reads weight:type:pattern, and 50 is the usual weight. The file lies under
        // "machine-share", apart from share(), where the program writes its own type.
        const fw::FolderItem mime = fw::FolderItem(folders.root()).child("machine-share/mime");
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(mime.createAsFolder());
        fw::writeFileAtomically(mime.child("globs2"), "50:application/x-other:*.cxe\n");
        ASSERT_TRUE(fw::preferencesFolder().createAsFolder());
        fw::writeFileAtomically(mimeapps(),
                                "[Default Applications]\napplication/x-other=other.desktop;\n"
                                "text/plain=editor.desktop;\n");
    }
    // The marker keeps a missing file distinct from an empty one, so that "nothing was written"
    // can be checked by comparing texts.
    std::string read(const fw::FolderItem& file) {
        return file.exists() ? fw::readFile(file) : "<none>";
    }
    // A registration is complete only with all three parts: the pattern in the package, an entry
    // that starts this program, and that entry as the type's default.
    void expectRegistered() {
        EXPECT_NE(read(package()).find("<glob pattern=\"*.cxe\""), std::string::npos);
        const std::string desktop = read(entry());
        // The path is in quotes so that a folder name with a space stays one word; %f stands for
        // the single file to open.
        EXPECT_NE(
            desktop.find("Exec=\"" + fw::programFolder().child("custodex").path() + "\" %f\n"),
            std::string::npos)
            << desktop;
        EXPECT_NE(desktop.find("MimeType=application/x-custodex-document;"), std::string::npos);
        EXPECT_EQ(App::defaultApplicationFor(read(mimeapps()), App::kCxeMimeType),
                  App::kCxeDesktopId);
        // The shell's "command -v" gives 0 only where the validator is installed; on other
        // machines this check is left out.
        if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
            EXPECT_TRUE(fw::runInstalledProgram("desktop-file-validate", {entry().path()}));
        }
    }
};

TEST_F(CxeAssociationTest, NoKnownTypeRegistersWithoutAsking) {
    App::checkCXERegistryEntry();
    expectRegistered();
    // Ours now: a second check asks nothing and writes nothing.
    const std::string list = read(mimeapps());
    // Neither call has a handler for the question, since neither is expected to ask.
    App::checkCXERegistryEntry();
    EXPECT_EQ(read(mimeapps()), list);
}

TEST_F(CxeAssociationTest, AnotherDefaultAsksAndYesRegisters) {
    anotherProgramOwnsCxe();
    // Set before the check, because the question runs modally inside it and the check returns only
    // after the answer.
    dialogs.onModal<AssociateCXEFilesDialog>([](AssociateCXEFilesDialog& w) {
        EXPECT_TRUE(Login::DialogOpen);
        EXPECT_TRUE(testsupport::click(w.AssocYesPushButton));
    });
    App::checkCXERegistryEntry();
    EXPECT_FALSE(Login::DialogOpen);
    expectRegistered();
    // The higher weight decides between two types with the same pattern: 80 here against the other
    // program's 50.
    EXPECT_NE(read(package()).find("weight=\"80\""), std::string::npos) << "ours wins *.cxe";
    // Registering must add to the user's list, not replace it: the defaults for other types stay.
    EXPECT_NE(read(mimeapps()).find("text/plain=editor.desktop;"), std::string::npos);
    EXPECT_NE(read(mimeapps()).find("application/x-other=other.desktop;"), std::string::npos);
}

TEST_F(CxeAssociationTest, ReturnAnswersYes) {
    anotherProgramOwnsCxe();
    // Return reaches Yes because that is the window's default button.
    dialogs.onModal<AssociateCXEFilesDialog>(
        [](AssociateCXEFilesDialog& w) { EXPECT_TRUE(testsupport::pressKey(w, Qt::Key_Return)); });
    App::checkCXERegistryEntry();
    EXPECT_TRUE(App::associateFilesConfirmed);
    expectRegistered();
}

TEST_F(CxeAssociationTest, NoAndTheCloseBoxWriteNothingAndAskAgainNextTime) {
    anotherProgramOwnsCxe();
    const std::string list = read(mimeapps());
    dialogs.onModal<AssociateCXEFilesDialog>(
        [](AssociateCXEFilesDialog& w) { EXPECT_TRUE(testsupport::click(w.PushButton2)); });
    App::checkCXERegistryEntry();
    EXPECT_FALSE(Login::DialogOpen);
    EXPECT_FALSE(App::associateFilesConfirmed);
    // The second round answers with the close box. The question can come up again only because No
    // left no registration behind.
    dialogs.onModal<AssociateCXEFilesDialog>([](AssociateCXEFilesDialog& w) { w.Close(); });
    App::checkCXERegistryEntry();
    EXPECT_FALSE(Login::DialogOpen);
    // Read after both rounds, so a write by either answer would show.
    EXPECT_EQ(read(package()), "<none>");
    EXPECT_EQ(read(entry()), "<none>");
    EXPECT_EQ(read(mimeapps()), list);
}

TEST_F(CxeAssociationTest, TheQuestionAsDesigned) {
    AssociateCXEFilesDialog& w = AssociateCXEFilesDialog_ImplicitInstance();
    EXPECT_EQ(w.Title(), "Associate Data Files?");
    EXPECT_EQ(w.Width(), 427);
    EXPECT_EQ(w.Height(), 192);
    EXPECT_EQ(w.defaultButton(), &w.AssocYesPushButton);
    EXPECT_EQ(w.cancelButton(), nullptr);
    EXPECT_EQ(w.AssocYesPushButton.widget()->geometry(), QRect(80, 151, 69, 25));
    EXPECT_EQ(w.PushButton2.widget()->geometry(), QRect(273, 151, 69, 25));
    // Two blank lines split the text into three paragraphs.
    EXPECT_EQ(fw::splitFields(w.StaticText1.Text(), fw::CR + fw::CR).size(), 3u);
    w.Show();
    w.setWidth(600);
    // Lets pending resize events arrive before the position is read.
    QCoreApplication::processEvents();
    // The button keeps to the left edge: tied to the right one, it would have moved by 600 - 427 =
    // 173, to 446.
    EXPECT_EQ(w.PushButton2.widget()->geometry(), QRect(273, 151, 69, 25));
}

}  // namespace
