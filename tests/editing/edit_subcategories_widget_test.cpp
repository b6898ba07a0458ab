// Editing a login service filed under two subcategories, as a user does it,
// with clicks and keys: the Edit button opens the window in the layout with
// the subcategory boxes, whose rows are refilled as they are shown; the
// service's two subcategory texts must still stand in them, and Update keeps
// them in the data file on disk.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <QWidget>
#include <string>

#include "app/window_store_controls.h"
#include "crypto/master_password_keys.h"
#include "editing/add_service_dialog.h"
#include "editing/editing_state.h"
#include "framework/clock.h"
#include "framework/picture.h"
#include "mainwindow/main_window.h"
#include "store/category_list.h"
#include "store/category_popups.h"
#include "store/data_file.h"
#include "store/pref_dict.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/session_state.h"
#include "store/store_state.h"
#include "store/vault.h"
#include "support/temp_folder.h"
#include "support/widget_fixture.h"

namespace {

void addLogin(const std::string& name, const std::string& sub) {
    ServiceRecordClass s;
    s.ServiceName = name;
    s.ServiceType = "Username/Password";
    s.ServiceUsername = "me@example.org";
    s.ServicePassword = "pw-" + name;
    s.ServiceCategory = "Work";
    s.ServiceSubCategory = sub;
    s.ServiceWebAddress = "https://" + name + ".example.org/";
    s.ServiceUpdateTime = "3786825000";
    s.ServiceLastUseTime = "0";
    Module1::appendService(s);
}

void addTextClip(const std::string& name, const std::string& sub) {
    ServiceRecordClass s;
    s.ServiceName = name;
    s.ServiceType = "Username/Password";
    s.ServiceUsername = "NoUsername";
    s.ServicePassword = "NoPassword";
    s.ServiceNotes = "a note\tof two lines";
    s.ServiceCategory = "Work";
    s.ServiceSubCategory = sub;
    s.ServiceUpdateTime = "3786825000";
    s.ServiceLastUseTime = "0";
    Module1::appendService(s);
}

// A picture button drawn all over, so that a click anywhere on it is a hit
// whatever the style's pictures.
void drawnAllOver(CanvasButtonClass& button) {
    fw::Picture picture(button.Width(), button.Height());
    picture.fillRect(0, 0, button.Width(), button.Height(), fw::kBlack);
    button.ButtonUpPict = picture;
    button.ButtonDownPict = picture;
}

void click(QWidget* widget) {
    ASSERT_TRUE(widget->isVisible());
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Opens the popup's list with a click and clicks the row.
void pick(fw::ui::PopupMenu& menu, const std::string& row) {
    QComboBox* combo = menu.combo();
    click(combo);
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(list->isVisible()) << "the list did not open";
    for (int i = 0; i < menu.ListCount(); ++i) {
        if (menu.List(i) != row) continue;
        const QPoint place = list->visualRect(list->model()->index(i, 0)).center();
        QTest::mouseMove(list->viewport(), place);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
        return;
    }
    ADD_FAILURE() << "no row " << row;
}

class EditSubcategoriesTest : public testsupport::WidgetTest {
protected:
    EditSubcategoriesTest() : clockInForce_(clock_) {
        clock_.setTotalSeconds(3786825600);
        previousControls_ = Store::setStoreControls(&controls_);
        Module1::clearServiceStore();
        Store::categoryList.clear();
        Module1::addBuiltInCategories();
        Store::categoryList.push_back("Work");
        Module1::sortCategories();
        Store::lastSelectedCategory = "Work";
        Store::isVaultLoaded = true;
        Store::enableAutoDistribution = false;
        Login::masterPassword = "correct horse";
        Store::accountPrefsFile = folder_.child("Prefs.txt");
        Editing::isAddFromDropBox = false;
        Editing::isAddFromFloater = false;
    }
    ~EditSubcategoriesTest() override {
        Store::setStoreControls(previousControls_);
        Store::accountPrefsFile = {};
        Store::isVaultLoaded = false;
        Module1::clearServiceStore();
    }

    // The subcategory of name as the data file on disk holds it.
    std::string subcategoryOnDisk(const std::string& name) {
        const std::string text = CommonModule::readEncryptedFile(Store::accountPrefsFile);
        EXPECT_FALSE(text.empty());
        Module1::clearServiceStore();
        Store::prefDict.clear();
        CommonModule::loadMasterNameValuePairs(text);
        EXPECT_TRUE(CommonModule::openCoreVault(
            Store::coreVaultBlock, Module1::hashMasterPassword(Login::masterPassword)));
        for (size_t i = 0; i < Store::serviceNames.size(); ++i) {
            if (Store::serviceNames[i] == name) return Store::serviceSubCategories[i];
        }
        ADD_FAILURE() << name << " is not on disk";
        return {};
    }

    fw::TestClock clock_;
    fw::ScopedClock clockInForce_;
    testsupport::TempFolder folder_;
    Store::WindowStoreControls controls_;
    Store::StoreControls* previousControls_ = nullptr;
};

// The window was last used for a text clip, so the subcategory boxes are
// hidden when the login service is put into it; they are shown, and their
// rows refilled, only when its layout switches back.
TEST_F(EditSubcategoriesTest, ALoginServiceAfterATextClipShowsAndKeepsItsTwoSubcategories) {
    addLogin("Mail", "Web/Mail");
    addLogin("Forum", "Web/Forum");
    addLogin("Bank", "Money/Cards");
    addTextClip("Note", "Web/Notes");
    // The service chosen in the picker, as the last session left it.
    Store::lastSelectedService = "Note";
    MainWindow& main = MainWindow_ImplicitInstance();
    main.Show();
    Module1::rebuildCategoryPopups();
    main.rebuildServiceMenu();
    drawnAllOver(main.EditButton);

    int opened = 0;
    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        ++opened;
        EXPECT_TRUE(w.TextclipCheckBox.Value());
        EXPECT_FALSE(w.CategoryMSBSubComboBox.widget()->isVisible());
        click(w.CancelButton.widget());
    });
    click(main.EditButton.widget());
    ASSERT_EQ(opened, 1) << "the Edit button opened no window";

    // The user picks the login service in the picker's list.
    pick(main.ServiceMenu, "Mail");
    ASSERT_EQ(main.ServiceMenu.Text(), "Mail");

    dialogs.onModal<AddServiceDialog>([&](AddServiceDialog& w) {
        ++opened;
        EXPECT_EQ(w.ServiceNameField.Text(), "Mail");
        EXPECT_FALSE(w.TextclipCheckBox.Value());
        EXPECT_TRUE(w.UsernameField.widget()->isVisible());
        ASSERT_TRUE(w.CategoryMSBSubComboBox.widget()->isVisible());
        ASSERT_TRUE(w.CategoryLSBSubComboBox.widget()->isVisible());
        EXPECT_EQ(w.CategoryMSBSubComboBox.Text(), "Web");
        EXPECT_EQ(w.CategoryLSBSubComboBox.Text(), "Mail");
        // The boxes were refilled from the category's services.
        EXPECT_GE(w.CategoryMSBSubComboBox.ListCount(), 3);
        click(w.SaveButton.widget());
    });
    click(main.EditButton.widget());
    ASSERT_EQ(opened, 2);
    EXPECT_FALSE(AddServiceDialog_ImplicitInstance().Visible());
    EXPECT_EQ(subcategoryOnDisk("Mail"), "Web/Mail");
}

}  // namespace
