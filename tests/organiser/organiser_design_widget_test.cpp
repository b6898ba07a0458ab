// The organiser and the merge question as their designs place them: every
// control's place and text, the default buttons and the help line's and the
// link's look.
#include <gtest/gtest.h>

#include "organiser/merge_category_dialog.h"
#include "organiser/organize_services_dialog.h"
#include "support/design_facts.h"
#include "support/widget_fixture.h"

namespace {

// The tests here read the dialogs' own instances and compare them with literal expected values,
// without opening either window. Each test lists its controls as rows of Place, hands them to
// expectPlaces for position, size and text, and then checks by hand what a row can't hold, such as
// default buttons, colours and timers. A row keeps a reference to the live control but a copy of
// the expected text, so it must not outlive the dialog.
struct Place {
    const char* name;
    const fw::ui::Control& control;
    int left, top, width, height;
    std::string text;
};

// The checks don't stop at the first mismatch, so one run reports every control that moved. All
// rows fail on the same source lines, which is why the control's name is added to each message.
void expectPlaces(std::initializer_list<Place> places) {
    for (const Place& p : places) {
        EXPECT_EQ(p.control.Left(), p.left) << p.name;
        EXPECT_EQ(p.control.Top(), p.top) << p.name;
        EXPECT_EQ(p.control.Width(), p.width) << p.name;
        EXPECT_EQ(p.control.Height(), p.height) << p.name;
        EXPECT_EQ(testsupport::shownText(p.control), p.text) << p.name;
    }
}

using OrganiserDesignTest = testsupport::WidgetTest;

TEST_F(OrganiserDesignTest, TheOrganisersControlsSitWhereTheDesignPutsThem) {
    OrganizeServicesDialog& w = OrganizeServicesDialog_ImplicitInstance();
    EXPECT_FALSE(w.Visible()) << "shown only by its opener";
    // The columns are 12 apart: a list at 20 and 180 wide ends at 200, and the next begins at 212.
    // The services list ends at 596 + 381 = 977, which is also where the search field and the Done
    // button end (897 + 80). Moving one of these means moving the others.
    expectPlaces({
        {"MSBSubCategoryListbox", w.MSBSubCategoryListbox, 212, 49, 180, 260, ""},
        {"LSBSubCategoryListbox", w.LSBSubCategoryListbox, 404, 49, 180, 260, ""},
        {"ServicesListbox", w.ServicesListbox, 596, 49, 381, 260, ""},
        {"CategoryListbox", w.CategoryListbox, 20, 49, 180, 260, ""},
        {"DoneButton", w.DoneButton, 897, 462, 80, 25, "Done"},
        {"SearchEditField", w.SearchEditField, 897, 21, 80, 22, ""},
        {"StaticText1", w.StaticText1, 20, 23, 100, 20, "Category:"},
        {"StaticText2", w.StaticText2, 596, 23, 100, 20, "Services:"},
        {"AddMSBSubcategoryButton", w.AddMSBSubcategoryButton, 212, 314, 22, 22, "+"},
        {"AddLSBSubcategoryButton", w.AddLSBSubcategoryButton, 404, 314, 22, 22, "+"},
        {"AddCategoryButton", w.AddCategoryButton, 20, 314, 22, 22, "+"},
        {"HelpText", w.HelpText, 20, 435, 382, 52, ""},
        {"ServiceCountText", w.ServiceCountText, 663, 316, 314, 20, ""},
        {"CategoryText", w.CategoryText, 663, 347, 314, 20, ""},
        {"CategoryTitleText", w.CategoryTitleText, 596, 347, 66, 20, "Category:"},
        {"LinkTitleText", w.LinkTitleText, 596, 368, 66, 20, "Link:"},
        {"LinkText", w.LinkText, 663, 368, 314, 20, ""},
        {"DeleteBookmarkButton", w.DeleteBookmarkButton, 596, 314, 22, 22, "-"},
        {"LastUseText", w.LastUseText, 663, 389, 209, 20, ""},
        {"LastUseTitleText", w.LastUseTitleText, 596, 389, 66, 20, "Last Used:"},
    });
    // Buttons are compared by address, so another button with the same caption would not pass.
    EXPECT_EQ(w.defaultButton(), &w.DoneButton);
    EXPECT_EQ(w.cancelButton(), nullptr);
    EXPECT_TRUE(w.HelpText.label()->wordWrap());
    EXPECT_EQ(w.LinkText.label()->palette().color(QPalette::WindowText), QColor(0x00, 0x53, 0xFF));
    EXPECT_TRUE(w.LinkText.label()->font().underline());
    for (const fw::ui::ListBox* list : {&w.CategoryListbox, &w.MSBSubCategoryListbox,
                                        &w.LSBSubCategoryListbox, &w.ServicesListbox}) {
        EXPECT_EQ(list->DefaultRowHeight(), 19);
        EXPECT_EQ(list->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    }
    EXPECT_EQ(w.FolderFlashTimer.period(), 150);
    EXPECT_EQ(w.RebuildTimer.period(), 100);
    // The timers must be idle before the organiser is opened, even where a period is already set.
    // One failure covers all four and doesn't say which was running.
    EXPECT_FALSE(w.FolderFlashTimer.enabled() || w.RebuildTimer.enabled() ||
                 w.RebuildMSBSubcategoryTimer.enabled() || w.RebuildLSBSubcategoryTimer.enabled());
}

TEST_F(OrganiserDesignTest, TheMergeQuestionAsItsDesignHasIt) {
    MergeCategoryDialog& q = MergeCategoryDialog_ImplicitInstance();
    EXPECT_EQ(q.Title(), "Category Already Exists");
    EXPECT_EQ(q.Width(), 492);
    EXPECT_EQ(q.Height(), 138);
    EXPECT_TRUE(q.Resizable());
    EXPECT_TRUE(q.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    expectPlaces({
        {"DescriptionText", q.DescriptionText, 20, 14, 460, 54,
         "The category name you have entered already exists. Do you wish to merge the services "
         "with those in the existing category?"},
        {"YesButton", q.YesButton, 74, 87, 80, 25, "Yes"},
        {"NoButton", q.NoButton, 330, 87, 80, 25, "No"},
    });
    // The default is the button that doesn't merge. With no cancel button set, the test expects a
    // null pointer rather than No in both roles.
    EXPECT_EQ(q.defaultButton(), &q.NoButton);
    EXPECT_EQ(q.cancelButton(), nullptr);
}

}  // namespace
