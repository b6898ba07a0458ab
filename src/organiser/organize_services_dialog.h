// The service organiser: a modal window in which the user files services
// into categories and two levels of subcategories by drag and drop, adds,
// renames and merges those, deletes web bookmarks and opens or copies a
// service's web address. Every change is written to the data file at once;
// Done refreshes the other windows. Made hidden on first use and never
// destroyed, so its state lasts for the run. It has no close box (its Linux
// form: the window manager's close does what Done does).
//
// What the lists show and what a change does to the store are plain code
// (organiser_lists.h, organiser_changes.h, organiser_names.h); the handlers
// here read and write the controls. The handlers are spread over files by
// concern: lists, drops, names, details, help and deletion.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/timer.h"
#include "framework/ui/bevel_button.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/list_box.h"
#include "framework/ui/push_button.h"
#include "framework/ui/text_field.h"
#include "framework/ui/window.h"
#include "organiser/organiser_lists.h"

class OrganizeServicesDialog : public fw::ui::Window {
public:
    OrganizeServicesDialog();

    // Controls, in creation order.
    fw::ui::ListBox MSBSubCategoryListbox{*this};
    fw::ui::ListBox LSBSubCategoryListbox{*this};
    // Rows in a model: a rebuild may list 10,000 services.
    fw::ui::ListBox ServicesListbox{*this, 1, fw::ui::ListBox::Rows::Model};
    fw::ui::ListBox CategoryListbox{*this};
    fw::ui::PushButton DoneButton{*this, "Done"};
    fw::ui::TextField SearchEditField{*this};
    fw::ui::Label StaticText1{*this, "Category:"};
    fw::ui::Label StaticText2{*this, "Services:"};
    fw::Timer FolderFlashTimer{150};
    fw::ui::BevelButton AddMSBSubcategoryButton{*this, "+"};
    fw::ui::BevelButton AddLSBSubcategoryButton{*this, "+"};
    fw::ui::BevelButton AddCategoryButton{*this, "+"};
    fw::Timer RebuildTimer{100};
    fw::ui::Label HelpText{*this};
    fw::Timer RebuildLSBSubcategoryTimer{100};
    fw::Timer RebuildMSBSubcategoryTimer{100};
    fw::ui::Label ServiceCountText{*this};
    fw::ui::Label CategoryText{*this};
    fw::ui::Label CategoryTitleText{*this, "Category:"};
    fw::ui::Label LinkTitleText{*this, "Link:"};
    fw::ui::Label LinkText{*this};
    fw::ui::BevelButton DeleteBookmarkButton{*this, "-"};
    fw::ui::Label LastUseText{*this};
    fw::ui::Label LastUseTitleText{*this, "Last Used:"};

    // The organiser's state, shared by its handlers.
    bool isCategoryListboxChangeInProgress = false;
    int FlashDropRow = 0;
    std::vector<Organiser::SecondLevelDict> LSBDictArray;
    bool isSubCategoryListboxChangeInProgress = false;
    // None until the first first-level rebuild.
    bool hasMSBSubCategoryDict = false;
    Organiser::FirstLevelDict MSBSubCategoryDict;
    int LastCategoryDropRow = 0;
    std::string FlashDropListbox;
    std::vector<std::string> NewCategoryArray;
    std::vector<std::string> NewMSBSubCategoryArray;
    std::vector<std::string> NewLSBSubCategoryArray;
    std::string CategoryLBOldValStr;
    std::string LSBSubCategoryLBOldValStr;
    std::string MSBSubCategoryLBOldValStr;
    bool isNewMSBSubCategory = false;
    bool isNewLSBSubCategory = false;
    bool isNewCategory = false;
    std::string NewCategoryName;
    std::string NewLSBSubCategoryName;
    std::string NewMSBSubCategoryName;
    bool isCategoryListboxChange = false;

    // The main window's opening: "Bookmark" selected, the category list
    // focused, shown modally until Done.
    static void openOrganiser();

    // Handlers.
    void MSBSubCategoryListbox_Change();
    void MSBSubCategoryListbox_DropObject(const fw::ui::DragItem& obj, int action);
    void MSBSubCategoryListbox_DragExit(const fw::ui::DragItem& obj, int action);
    bool MSBSubCategoryListbox_DragOver(int x, int y, const fw::ui::DragItem& obj, int action);
    void MSBSubCategoryListbox_CellGotFocus(int row, int column);
    void MSBSubCategoryListbox_CellLostFocus(int row, int column);
    void MSBSubCategoryListbox_MouseEnter();
    void MSBSubCategoryListbox_MouseExit();
    void LSBSubCategoryListbox_Change();
    void LSBSubCategoryListbox_DropObject(const fw::ui::DragItem& obj, int action);
    void LSBSubCategoryListbox_DragExit(const fw::ui::DragItem& obj, int action);
    bool LSBSubCategoryListbox_DragOver(int x, int y, const fw::ui::DragItem& obj, int action);
    void LSBSubCategoryListbox_CellLostFocus(int row, int column);
    void LSBSubCategoryListbox_CellGotFocus(int row, int column);
    void LSBSubCategoryListbox_MouseEnter();
    void LSBSubCategoryListbox_MouseExit();
    bool ServicesListbox_DragRow(fw::ui::DragItem& drag, int row);
    void ServicesListbox_MouseEnter();
    void ServicesListbox_MouseExit();
    void ServicesListbox_Change();
    bool ServicesListbox_KeyDown(const std::string& key);
    void CategoryListbox_Change();
    void CategoryListbox_DropObject(const fw::ui::DragItem& obj, int action);
    void CategoryListbox_DragExit(const fw::ui::DragItem& obj, int action);
    bool CategoryListbox_DragOver(int x, int y, const fw::ui::DragItem& obj, int action);
    void CategoryListbox_CellGotFocus(int row, int column);
    void CategoryListbox_CellLostFocus(int row, int column);
    void CategoryListbox_MouseEnter();
    void CategoryListbox_MouseExit();
    void DoneButton_Action();
    void SearchEditField_TextChange();
    void SearchEditField_MouseEnter();
    void SearchEditField_MouseExit();
    void FolderFlashTimer_Action();
    void AddMSBSubcategoryButton_Action();
    void AddMSBSubcategoryButton_MouseEnter();
    void AddMSBSubcategoryButton_MouseExit();
    void AddLSBSubcategoryButton_Action();
    void AddLSBSubcategoryButton_MouseExit();
    void AddLSBSubcategoryButton_MouseEnter();
    void AddCategoryButton_Action();
    void AddCategoryButton_MouseEnter();
    void AddCategoryButton_MouseExit();
    void RebuildTimer_Action();
    void RebuildLSBSubcategoryTimer_Action();
    void RebuildMSBSubcategoryTimer_Action();
    void LinkText_MouseEnter();
    void LinkText_MouseExit();
    bool LinkText_MouseDown(int x, int y);
    void DeleteBookmarkButton_MouseExit();
    void DeleteBookmarkButton_MouseEnter();
    void DeleteBookmarkButton_Action();
    void LastUseText_MouseEnter();
    void LastUseText_MouseExit();
    bool LastUseText_MouseDown(int x, int y);
    void Event_Open() override;
    bool Event_CancelClose(bool appQuitting) override;

    // Methods.
    void rebuildCategoryListbox(const std::string& selectName);
    void rebuildServiceMenu(bool keepPosition);
    void rebuildMSBSubCategoryListbox(const std::string& selectName);
    void rebuildLSBSubCategoryListbox();
    void helpEnterText(const std::string& text, bool enabled);
    void helpExitText();
    void saveOutPreferences();
    void doServiceDelete();

private:
    void bindHandlers();
    // The steps of Done but the hide; a close by the window manager runs
    // them too.
    void finishOrganising();
    // Which target list an event came from.
    enum class Target { Category, MSBSubCategory, LSBSubCategory };
    fw::ui::ListBox& listOf(Target target);
    bool dragOver(Target target, int x, int y);
    void dragExit(Target target);
    void dropObject(Target target, const fw::ui::DragItem& obj);
    // The first row a drop or hover takes: "All" and "All Subcategories"
    // take none.
    static int firstDropRow(Target target) { return target == Target::LSBSubCategory ? 0 : 1; }
    void showServiceDetails();
    bool followLink(const fw::ui::Label& label, int x, int y);
    void enterLinkHelp();
    void exitLinkHelp();
    // Asks the merge question; true for Yes.
    static bool confirmMerge(const std::string& question);
    void addRow(fw::ui::ListBox& list, bool& addFlag);
    // What the selections and the search field ask of the services list.
    Organiser::ServiceListFilter serviceListFilter() const;
    // The filter of the last completed rebuild that selected the first row,
    // and how many rebuilds have completed: a rebuild that would repeat the
    // last one for an unchanged store can be left out.
    Organiser::ServiceListFilter listedFilter_;
    bool listedFromTop_ = false;
    uint64_t serviceListRebuilds_ = 0;
    // The services the list's rows show, as a rebuild listed them (none
    // after a rebuild that failed): a rebuild that lists the same services
    // under the same names keeps the rows, so that a drop under "All"
    // changes only the pictures of the services it moved.
    Organiser::ServiceListing shown_;
    // Inside one category list rebuild the store stays as it is, so the
    // first-level rebuild of the category's reselection takes the pass the
    // rebuild itself made for the same category.
    struct SubcategoryPass {
        bool reusable = false;
        bool made = false;
        std::string category;
        Organiser::FirstLevelDict firstLevels;
        std::vector<Organiser::SecondLevelDict> secondLevels;
    };
    SubcategoryPass subcategoryPass_;
};

CX_IMPLICIT_INSTANCE(OrganizeServicesDialog)
