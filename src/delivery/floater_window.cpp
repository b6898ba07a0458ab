#include "delivery/floater_window.h"

#include "mainwindow/popup_arrow.h"
#include "styles/picture_items.h"

namespace {

constexpr int kWidth = 395;
constexpr int kHeight = 64;
constexpr int kTextSize = 12;

}  // namespace

FloaterWindow::FloaterWindow() : Window("FloaterWindow") {
    // The shell sets the program's title at start-up.
    setTitle(" ");
    // A global floating window: above every application's windows, with a
    // close box only.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // The user cannot resize it; code still changes its height (opening sets
    // it to 60).
    setFixedDesignSize(kWidth, kHeight);
    setKeptOnClose(true);
    // The popups and the search field at 12.
    setTextSize(kTextSize);

    ServiceMenu.setBounds(210, 6, 165, 20);
    CategoryPopupMenu.setBounds(6, 6, 114, 20);
    // The maker's logo, set as the canvas is made.
    Canvas1.setBackdrop(PictureItems::quillonsoftwarelg());
    Canvas1.setBounds(8, 30, 113, 23);
    PasswordClipBButton.setBounds(267, 29, 26, 26);
    UsernameClipBButton.setBounds(238, 29, 26, 26);
    WebButton.setBounds(209, 29, 26, 26);
    LockButton.setBounds(320, 29, 26, 26);
    ExpandButton.setBounds(349, 29, 26, 26);
    ImportExportCanvas.setBounds(299, 35, 16, 16);
    SearchEditField.setBounds(150, 5, 55, 22);
    SearchEditField.setLimitText(8);
    SubCategoryPopupArrow.setBounds(124, 17, 10, 10);
    TextclipButton.setBounds(-40, 31, 26, 26);
    SortByPopupArrow.setBounds(379, 17, 10, 10);
    SubCategoryPopupCanvas.setBounds(124, 7, 9, 9);
    SortByPopupCanvas.setBounds(379, 7, 9, 9);
    DropURLProgressWheel.setBounds(192, 35, 16, 16);
    DropURLProgressWheel.setVisible(false);
    ServiceTypePopupArrow.setBounds(136, 17, 10, 10);
    ServiceTypePopupCanvas.setBounds(136, 7, 9, 9);
    DropCanvas.setBounds(165, 29, 26, 27);

    for (fw::ui::Canvas* arrow :
         {&SubCategoryPopupArrow, &SortByPopupArrow, &ServiceTypePopupArrow})
        MainWindowLook::drawPopupArrow(*arrow);

    setTabOrder(ServiceMenu.widget(), CategoryPopupMenu.widget());
    setTabOrder(CategoryPopupMenu.widget(), SearchEditField.widget());

    bindHandlers();
}
