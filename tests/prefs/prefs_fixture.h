// The preferences window's tests run the program's start-up in the test
// process (a new data file set up under a master password), open the window
// from Edit > Preferences and press in it; a restart reads the data file
// back.
#pragma once

#include <QApplication>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "app/program_run_fixture.h"
#include "app/window_store_controls.h"
#include "login/master_password_dialog.h"
#include "login/master_recovery_entry_dialog.h"
#include "mainwindow/main_window.h"
#include "prefs/preferences_dialog.h"
#include "store/store_controls.h"
#include "support/press.h"

namespace testsupport {

inline constexpr const char* kPrefsTestPassword = "Correct horse 9";

class PrefsRunTest : public ProgramRunTest {
protected:
    // The store writes into the windows, as in the programs.
    PrefsRunTest() : previousControls_(Store::setStoreControls(nullptr)) {
        Store::installWindowStoreControls();
    }
    ~PrefsRunTest() override { Store::setStoreControls(previousControls_); }

    // The first start: no data file, so the master password is set up.
    void launchNew() {
        dialogs.onModal<MasterRecoveryEntryDialog>([](MasterRecoveryEntryDialog& w) {
            replaceText(w.MasterPasswordField, kPrefsTestPassword);
            click(w.SaveButton);
        });
        launch();
        ASSERT_TRUE(MainWindow_ImplicitInstance().Visible());
    }
    // A new start of the program with the same files, logged in.
    void relaunch() {
        restart();
        dialogs.onModal<MasterPasswordDialog>([](MasterPasswordDialog& w) {
            replaceText(w.MasterPasswordField, kPrefsTestPassword);
            click(w.EnterButton);
        });
        launch();
    }
    // Edit > Preferences, with answer pressing in the shown window; the
    // answer must put the window away (Close, the close box).
    void inPreferences(std::function<void(PreferencesDialog&)> answer) {
        dialogs.onModal<PreferencesDialog>(std::move(answer));
        EXPECT_TRUE(chooseMenuItem(MainWindow_ImplicitInstance(), "Edit", "Preferences..."));
    }
    static PreferencesDialog& prefs() { return PreferencesDialog_ImplicitInstance(); }

private:
    Store::StoreControls* previousControls_;
};

// The rows of a popup, in order.
inline std::vector<std::string> rowsOf(const fw::ui::PopupMenu& popup) {
    std::vector<std::string> rows;
    for (int row = 0; row < popup.ListCount(); ++row)
        rows.push_back(popup.List(row));
    return rows;
}

// Empties a field as a person does: everything selected, then cut.
inline void cutAll(fw::ui::TextField& field) {
    ASSERT_TRUE(click(field));
    QTest::keyClick(field.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field.lineEdit(), Qt::Key_X, Qt::ControlModifier);
}

// The pointer moved onto a control of a shown window, then off it.
inline void hover(fw::ui::Window& window, const fw::ui::Control& control) {
    const QPoint centre = control.widget()->mapTo(&window, control.widget()->rect().center());
    QTest::mouseMove(&window, centre);
}
inline void hoverAway(fw::ui::Window& window) {
    QTest::mouseMove(&window, QPoint(window.width() - 2, window.height() - 2));
}

// The pointer finds the window under it by place: the windows behind the
// preferences window move out of its way first, and the pointer rests
// off every control.
inline void uncover(fw::ui::Window& window) {
    for (fw::ui::Window* other : fw::ui::allWindows()) {
        if (other != &window && other->isVisible())
            other->setLeft(window.Left() + window.Width() + 400);
    }
    // Entering the first control needs the pointer in the window already.
    hoverAway(window);
}

}  // namespace testsupport
