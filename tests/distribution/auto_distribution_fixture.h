// The auto-distribution window's widget tests: the engine's fixture, the
// menu bar and the main window shown, the jobs file in a temporary folder,
// and the window opened as a user opens it, through Sync > Auto-Distribution.
#pragma once

#include <gtest/gtest.h>

#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "mainwindow/menu_bar.h"
#include "distribution/auto_distribution_dialog.h"
#include "fixture.h"
#include "mainwindow/main_window.h"
#include "store/jobs_file.h"
#include "support/picture_buttons.h"
#include "support/press.h"
#include "util/file_types.h"

namespace distributiontest {

class AutoDistributionWindowTest : public DistributionTest {
protected:
    // 10:00:05 on the clock: the scheduler aligns to SecondsToQuarterReset
    // 10 and MinuteCounter 600.
    static constexpr double kTenOhFive = 3786825600.0 + 36005;

    AutoDistributionWindowTest() {
        clock_.setTotalSeconds(kTenOhFive);
        Store::importExportPrefsFile = folder_.item().child("ImportExportPrefs.txt");
        Store::importExportPrefsLoaded = true;
        Menu_ImplicitInstance();
        MainWindow& main = MainWindow_ImplicitInstance();
        main.setLeft(100);
        main.setTop(80);
        testsupport::dressPictureButtons();
        FileTypes::defineFileTypes();
    }
    ~AutoDistributionWindowTest() override {
        FileTypes::clearFileTypes();
        Store::importExportPrefsFile = {};
        Store::importExportPrefsLoaded = false;
        Login::isLoginPending = false;
    }

    MainWindow& shownMain() {
        MainWindow& main = MainWindow_ImplicitInstance();
        main.Show();
        main.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
        return main;
    }

    // Sync > Auto-Distribution, with the user's actions inside the modal
    // window; they end by leaving it (Save, Cancel or the close button).
    void openWindow(std::function<void(AutoDistributionDialog&)> inside) {
        dialogs.onModal<AutoDistributionDialog>([inside](AutoDistributionDialog& w) {
            testsupport::dressPictureButtons();
            // In front, as a modal window opens: clicks and Tab move the
            // focus between its controls.
            w.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
            inside(w);
        });
        testsupport::chooseMenuItem(shownMain(), "Sync", "Auto-Distribution...");
    }

    // The job table as rows "name|type|every|password|location|categories".
    static Rows jobTable() {
        using namespace Distribution;
        Rows rows;
        for (size_t i = 0; i < ImportExportName.size(); ++i)
            rows.push_back(ImportExportName[i] + "|" + ImportExportType[i] + "|" +
                           ImportExportEvery[i] + "|" + ImportExportPassword[i] + "|" +
                           ImportExportFilePathURL[i] + "|" + ImportExportCategories[i]);
        return rows;
    }
    // Row i of the entry list as "column 0 | column 1".
    static std::string listRow(const AutoDistributionDialog& w, int row) {
        return w.ImporterExporterListBox.Cell(row, 0) + " | " +
               w.ImporterExporterListBox.Cell(row, 1);
    }
    static Rows listRows(const AutoDistributionDialog& w) {
        Rows rows;
        for (int i = 0; i < w.ImporterExporterListBox.ListCount(); ++i)
            rows.push_back(listRow(w, i));
        return rows;
    }
    static Rows tickedCategories(const AutoDistributionDialog& w) {
        Rows rows;
        for (int i = 0; i < w.CategoryListBox.ListCount(); ++i)
            if (w.CategoryListBox.CellCheck(i, 0)) rows.push_back(w.CategoryListBox.List(i));
        return rows;
    }
    static int categoryRow(const AutoDistributionDialog& w, const std::string& name) {
        for (int i = 0; i < w.CategoryListBox.ListCount(); ++i)
            if (w.CategoryListBox.List(i) == name) return i;
        ADD_FAILURE() << "no category row " << name;
        return -1;
    }

    // A click on the check box of a category row, where it is drawn.
    static bool clickCategoryBox(AutoDistributionDialog& w, const std::string& name) {
        QTreeWidget* tree = w.CategoryListBox.tree();
        const QModelIndex index = tree->model()->index(categoryRow(w, name), 0);
        QStyleOptionViewItem option;
        option.initFrom(tree->viewport());
        option.rect = tree->visualRect(index);
        option.features =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = index.data().toString();
        option.widget = tree;
        const QRect box =
            tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        return testsupport::clickAt(tree->viewport(), box.center());
    }

    // The categories the fixture's store lists, "All" left out.
    static Rows windowCategories() {
        Rows rows;
        for (const std::string& c : Store::categoryList)
            if (c != "All") rows.push_back(c);
        return rows;
    }
};

}  // namespace distributiontest
