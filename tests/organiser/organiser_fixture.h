// The fixture of the organiser's widget tests: the picker's store and main
// window, a data file the organiser writes and the test reads back from
// disk, and the organiser opened as the user opens it (the organise button
// or File > Organize Services...), its modal run answered by the test's
// own steps and then Done.
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "crypto/file_ciphers.h"
#include "crypto/master_password_keys.h"
#include "distribution/distribution_state.h"
#include "editing/distribution_hook.h"
#include "login/login_services.h"
#include "login/master_password_state.h"
#include "mainwindow/picker_fixture.h"
#include "organiser/merge_category_dialog.h"
#include "organiser/organiser_state.h"
#include "organiser/organize_services_dialog.h"
#include "store/data_file.h"
#include "store/distribution_job_table.h"
#include "store/name_value_text.h"
#include "store/session_state.h"
#include "support/drop.h"
#include "support/list_drags.h"
#include "support/temp_folder.h"

namespace organisertest {

using pickertest::Service;

// A service as the data file holds it.
struct Stored {
    std::string category, subcategory, updateTime, username, password, web;
    bool operator==(const Stored&) const = default;
};

// The scheduler hook's calls.
class RecordingServices final : public Login::LoginServices {
public:
    RecordingServices() : previous_(Login::setLoginServices(this)) {}
    ~RecordingServices() override { Login::setLoginServices(previous_); }
    void alignSchedulerCounters() override { ++alignments; }
    int alignments = 0;

private:
    Login::LoginServices* previous_;
};

class OrganiserTest : public pickertest::PickerTest {
protected:
    OrganiserTest() {
        Store::accountPrefsFile = folder_.child("Prefs.txt");
        App::portablePrefsFile = folder_.child("Portable.txt");
        Store::isVaultLoaded = true;
        Login::masterPassword = "pw";
        Login::isLoginPending = false;
        Login::DialogOpen = false;
        Login::autoLockTime = 300000;
        Organiser::mergeCategoriesConfirmed = false;
        clearJobs();
    }
    ~OrganiserTest() override {
        Store::accountPrefsFile = {};
        App::portablePrefsFile = {};
        Store::isVaultLoaded = false;
        Login::masterPassword.clear();
        Login::isLoginPending = false;
        Login::DialogOpen = false;
        clearJobs();
    }

    static void clearJobs() {
        using namespace Distribution;
        for (auto* a : {&ImportExportName, &ImportExportType, &ImportExportEvery,
                        &ImportExportPassword, &ImportExportFilePathURL, &ImportExportCategories})
            a->clear();
        ImportedTimestampList.clear();
        ExportedSinceChangeList.clear();
    }

    OrganizeServicesDialog& organiser() { return OrganizeServicesDialog_ImplicitInstance(); }

    // Opens the organiser as the user does, runs steps while it is shown,
    // then presses Done (unless the steps closed it).
    void organise(const std::function<void(OrganizeServicesDialog&)>& steps, bool byMenu = false,
                  testsupport::Where where = testsupport::Where::current()) {
        dialogs.onModal<OrganizeServicesDialog>([steps, where](OrganizeServicesDialog& w) {
            steps(w);
            if (w.Visible()) testsupport::click(w.DoneButton, {}, where);
        });
        MainWindow& m = shownMain();
        if (byMenu) {
            testsupport::chooseMenuItem(m, "File", "Organize Services...", where);
        } else {
            testsupport::clickPicture(m.OrganizeServiceButton, {}, where);
        }
    }

    static std::vector<std::string> rowsOf(const fw::ui::ListBox& list) {
        std::vector<std::string> out;
        for (int row = 0; row < list.ListCount(); ++row)
            out.push_back(list.List(row));
        return out;
    }
    static int rowOf(const fw::ui::ListBox& list, const std::string& text) {
        for (int row = 0; row < list.ListCount(); ++row)
            if (list.List(row) == text) return row;
        ADD_FAILURE() << "no row " << text;
        return -1;
    }
    // A click on the row, as the user chooses it.
    static void choose(fw::ui::ListBox& list, const std::string& text,
                       testsupport::Where where = testsupport::Where::current()) {
        testsupport::clickRow(list, rowOf(list, text), 0, {}, where);
    }
    // Types into the cell editor that is open and ends the edit with Return.
    // The cell editor that is open; nullptr for none.
    static QLineEdit* openEditor(const fw::ui::ListBox& list) {
        for (QLineEdit* editor : list.view()->findChildren<QLineEdit*>())
            if (editor->isVisible()) return editor;
        return nullptr;
    }
    static void typeName(fw::ui::ListBox& list, const std::string& text) {
        QLineEdit* editor = openEditor(list);
        ASSERT_NE(editor, nullptr) << "no cell is being edited";
        QTest::keyClicks(editor, QString::fromStdString(text));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor hands its text over in a posted call, as Qt does.
        QCoreApplication::processEvents();
    }
    // Renames a row as the user does: a click selects it, a second click
    // opens its editor, the new name typed over the old and Return.
    void rename(fw::ui::ListBox& list, const std::string& row, const std::string& name) {
        choose(list, row);
        choose(list, row);
        typeName(list, name);
    }

    // The services the data file holds, by name (read from the disk).
    std::map<std::string, Stored> saved() const {
        std::map<std::string, Stored> out;
        const std::string text = CommonModule::readEncryptedFile(Store::accountPrefsFile);
        std::map<std::string, std::string> outer, inner;
        const auto records = [](const std::string& t, std::map<std::string, std::string>& into) {
            for (const std::string& line : fw::splitFields(t, "\r"))
                if (auto record = Store::splitRecord(line)) into[record->key] = record->value;
        };
        records(text, outer);
        records(CommonModule::decryptWithMasterKey(outer["xCoreVaultx"],
                                                   Module1::hashMasterPassword("pw")),
                inner);
        const int count = static_cast<int>(fw::val(inner["xServiceCountx"]));
        for (int n = 1; n <= count; ++n) {
            const auto key = [n](const char* name) { return Store::numberedKey(name, n); };
            out[inner[key("xServiceName")]] = {
                inner[key("xServiceCategoryArray")],   inner[key("xServiceSubCategory")],
                inner[key("xServiceUpdateTimeArray")], inner[key("xServiceUsername")],
                inner[key("xServicePassword")],        inner[key("xServiceWebAddressArray")]};
        }
        return out;
    }

    std::string now() const { return fw::formatHash(clock_.totalSeconds()); }

    testsupport::TempFolder folder_;
};

}  // namespace organisertest
