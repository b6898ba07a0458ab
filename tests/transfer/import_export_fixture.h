// The import/export window under test: a small store, a fixed clock, the
// window opened as File > Import and File > Export open it, and the user's
// ways with its lists (ticking a row's box, dragging a row).
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/clock.h"
#include "login/master_password_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "support/press.h"
#include "support/widget_fixture.h"
#include "transfer/import_export_dialog.h"

namespace transfertest {

inline std::vector<std::string> rowsOf(const fw::ui::ListBox& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.ListCount(); ++row)
        rows.push_back(list.List(row));
    return rows;
}
inline std::vector<std::string> rowsOf(const fw::ui::PopupMenu& popup) {
    std::vector<std::string> rows;
    for (int row = 0; row < popup.ListCount(); ++row)
        rows.push_back(popup.List(row));
    return rows;
}
// The rows that show a check box, and those ticked.
inline std::vector<std::string> boxedRows(const fw::ui::ListBox& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.tree()->topLevelItem(row)->data(0, Qt::CheckStateRole).isValid())
            rows.push_back(list.List(row));
    }
    return rows;
}
inline std::vector<std::string> checkedRows(const fw::ui::ListBox& list) {
    std::vector<std::string> rows;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.CellCheck(row, 0)) rows.push_back(list.List(row));
    }
    return rows;
}

class ImportExportTest : public testsupport::WidgetTest {
protected:
    void SetUp() override {
        Module1::clearServiceStore();
        Store::categoryList = {"All", "Work", "Home"};
        Store::currentUserName = "Default";
        Store::backupsFolder = fw::FolderItem();
        Store::isVaultLoaded = true;
        Login::masterPassword = "Master Pass 1";
        Login::DialogOpen = false;
        Login::isLoginPending = false;
    }
    void TearDown() override {
        WidgetTest::TearDown();
        Module1::clearServiceStore();
        Store::categoryList.clear();
        Store::backupsFolder = fw::FolderItem();
        Store::isVaultLoaded = false;
        Login::masterPassword.clear();
        Login::DialogOpen = false;
        Login::isLoginPending = false;
    }

    // As the main window's File > Import or Export: the mode, the first
    // format's layout, the two flags, the modal run that answer acts in.
    void openWindow(bool exportMode, std::function<void(ImportExportDialog&)> answer) {
        ImportExportDialog& window = ImportExportDialog_ImplicitInstance();
        window.setExportMode(exportMode);
        window.formatMenuChange();
        Login::DialogOpen = true;
        Login::isLoginPending = true;
        dialogs.onModal<ImportExportDialog>(std::move(answer));
        window.ShowModal();
    }

    // A click on the row, then Space, as a person ticks a row's box.
    static void toggleRow(fw::ui::ListBox& list, int row) {
        testsupport::clickRow(list, row);
        testsupport::pressKey(list, Qt::Key_Space);
    }

    // The row dragged onto the upper half of another row, as the window
    // system delivers a drag within the list.
    static void dragRow(fw::ui::ListBox& list, int from, int onto) {
        QTreeWidget* tree = list.tree();
        const QRect rect = tree->visualItemRect(tree->topLevelItem(onto));
        const QPoint at(rect.center().x(), rect.top() + 1);
        std::unique_ptr<QMimeData> data = list.rowDragData(from);
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &enter);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(tree->viewport(), &drop);
    }

    fw::TestClock clock_{3786912000.0, 0};  // Monday 1 January 2024, 00:00 UTC
    fw::ScopedClock clockInForce_{clock_};
};

}  // namespace transfertest
