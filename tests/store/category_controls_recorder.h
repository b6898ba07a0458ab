// A stand-in for the windows' category and service popups: keeps the rows and
// selections the store writes, answers the reads from what a test set, and
// logs every write in order. Installs itself for its lifetime.
#pragma once

#include <string>
#include <vector>

#include "store/store_controls.h"

namespace storetest {

// Reads and visibility queries are not logged, so the log's size changes only when the store
// writes.
class CategoryControlsRecorder : public Store::StoreControls {
public:
    // Keeps the controls that were installed before, and the destructor puts them back. Nested
    // recorders must therefore end in reverse order of creation.
    CategoryControlsRecorder() : previous_(Store::setStoreControls(this)) {}
    ~CategoryControlsRecorder() override { Store::setStoreControls(previous_); }
    // A copy would restore the previous controls a second time when destroyed.
    CategoryControlsRecorder(const CategoryControlsRecorder&) = delete;
    CategoryControlsRecorder& operator=(const CategoryControlsRecorder&) = delete;

    struct Picker {
        std::vector<std::string> categoryRows;
        // Stays -1 until a row is selected.
        int categoryRow = -1;
        // Stays true once set; a test that looks for a later click must clear it first.
        bool categoryClicked = false;
        std::vector<std::string> serviceRows;
        int serviceRow = -1;
    };

    bool mainShown = false;
    bool floaterShown = false;
    Picker main, floater;
    std::vector<std::string> editorComboRows, editorPopupRows;
    // The store writes -1 for no row, so -2 shows that the combo was never set.
    int editorComboRow = -2;
    // The picker's selected texts, as servicePopupText and categoryPopupText
    // give them.
    std::string selectedService = " ";
    std::string selectedCategory = "All";
    std::vector<std::string> log;

    bool mainWindowVisible() override { return mainShown; }
    bool floaterWindowVisible() override { return floaterShown; }
    void setEditorCategoryComboRows(const std::vector<std::string>& rows, int row) override {
        editorComboRows = rows;
        editorComboRow = row;
        log.push_back("editor combo " + std::to_string(row));
    }
    void setEditorCategoryPopupRows(const std::vector<std::string>& rows) override {
        editorPopupRows = rows;
        log.push_back("editor popup");
    }
    void setCategoryPopupRows(PickerWindow w, const std::vector<std::string>& rows) override {
        picker(w).categoryRows = rows;
        log.push_back(name(w) + " category rows");
    }
    // Gives back what the store last wrote, unless a test replaced the rows.
    std::vector<std::string> mainCategoryPopupRows() override { return main.categoryRows; }
    void selectCategoryPopupRow(PickerWindow w, int row) override {
        picker(w).categoryRow = row;
        log.push_back(name(w) + " category row " + std::to_string(row));
    }
    void setCategoryPopupClicked(PickerWindow w) override {
        picker(w).categoryClicked = true;
        log.push_back(name(w) + " category clicked");
    }
    // No method here fills these rows; a test assigns main.serviceRows itself.
    std::vector<std::string> mainServiceMenuRows() override { return main.serviceRows; }
    void selectServiceMenuRow(PickerWindow w, int row) override {
        picker(w).serviceRow = row;
        log.push_back(name(w) + " service row " + std::to_string(row));
    }
    std::string servicePopupText() override { return selectedService; }
    std::string categoryPopupText() override { return selectedCategory; }

private:
    // Whatever is not Main goes to the floater, and name() divides the windows the same way.
    Picker& picker(PickerWindow w) { return w == PickerWindow::Main ? main : floater; }
    static std::string name(PickerWindow w) { return w == PickerWindow::Main ? "main" : "floater"; }

    Store::StoreControls* previous_;
};

}  // namespace storetest
