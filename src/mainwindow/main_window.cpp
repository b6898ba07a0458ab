#include "mainwindow/main_window.h"

#include <QPlainTextEdit>

#include "mainwindow/menu_bar.h"
#include "mainwindow/popup_arrow.h"
#include "styles/picture_items.h"

namespace {

constexpr int kWidth = 395;
constexpr int kHeight = 275;
constexpr int kTextSize = 12;

}  // namespace

MainWindow::MainWindow() : Window("MainWindow") {
    // The layout step: the program's one menu bar first, above the content.
    Menu_ImplicitInstance().installIn(*this);
    // The shell replaces the title at start-up.
    setTitle("Custodex");
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    // The user cannot resize it; the menu bar adds its height above this
    // content size.
    setFixedDesignSize(kWidth, kHeight);
    setKeptOnClose(true);
    // Every text control at 12.
    setTextSize(kTextSize);

    NotesField.setBounds(8, 106, 374, 62);
    NotesField.setReadOnly(true);
    NotesField.setLimitText(5000);
    NotesField.edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ServiceMenu.setBounds(210, 6, 165, 20);
    UsernameTitleText.setBounds(8, 62, 80, 20);
    PasswordTitleText.setBounds(8, 81, 80, 20);
    // Designed at 8, 219, 350 x 52: three lines. The longest help sentence
    // (the search field's) takes four at 12 with Linux's wider fonts, so the
    // line starts 2 points higher and is 4 points taller, still clear of the
    // editing row above and of the window's bottom edge.
    HelpText.setBounds(8, 217, 350, 56);
    HelpText.setMultiline(true);
    HelpText.label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    UsernameText.setBounds(94, 62, 249, 20);
    PasswordText.setBounds(94, 81, 249, 20);
    CategoryPopupMenu.setBounds(6, 6, 114, 20);
    // The maker's logo, set as the canvas is made.
    Canvas1.setBackdrop(PictureItems::quillonsoftwarelg());
    Canvas1.setBounds(8, 30, 113, 23);
    ExpandButton.setBounds(349, 29, 26, 26);
    LockButton.setBounds(320, 29, 26, 26);
    UsernameClipBButton.setBounds(238, 29, 26, 26);
    AddButton.setBounds(8, 176, 32, 32);
    RemoveButton.setBounds(105, 176, 32, 32);
    EditButton.setBounds(49, 176, 32, 32);
    MasterPasswordButton.setBounds(347, 178, 32, 32);
    WebButton.setBounds(209, 29, 26, 26);
    PasswordClipBButton.setBounds(267, 29, 26, 26);
    UnmaskButton.setBounds(349, 75, 26, 26);
    ImportExportCanvas.setBounds(299, 35, 16, 16);
    SearchEditField.setBounds(150, 5, 56, 22);
    SearchEditField.setLimitText(8);
    SubCategoryPopupArrow.setBounds(124, 17, 10, 10);
    TextclipButton.setBounds(-39, 28, 26, 26);
    SortByPopupArrow.setBounds(379, 17, 10, 10);
    OrganizeServiceButton.setBounds(161, 176, 32, 32);
    SubCategoryPopupCanvas.setBounds(124, 7, 9, 9);
    SortByPopupCanvas.setBounds(379, 7, 9, 9);
    DropURLProgressWheel.setBounds(192, 35, 16, 16);
    DropURLProgressWheel.setVisible(false);
    ServiceTypePopupArrow.setBounds(136, 17, 10, 10);
    ServiceTypePopupCanvas.setBounds(136, 7, 9, 9);
    VersionText.setBounds(237, 184, 60, 20);
    VersionText.label()->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    DropCanvas.setBounds(165, 29, 26, 27);

    for (fw::ui::Canvas* arrow :
         {&SubCategoryPopupArrow, &SortByPopupArrow, &ServiceTypePopupArrow})
        MainWindowLook::drawPopupArrow(*arrow);

    // The controls that take the keyboard focus, in their tab order.
    setTabOrder(NotesField.widget(), ServiceMenu.widget());
    setTabOrder(ServiceMenu.widget(), CategoryPopupMenu.widget());
    setTabOrder(CategoryPopupMenu.widget(), SearchEditField.widget());

    BookmarkPopupHistoryArray.clear();
    InvisibleWindowsCount = 8;
    ValidateAttemptCountdown = 1;
    bindPickerHandlers();
    bindHelpHandlers();
    bindMenuHandlers();
    bindLockHandlers();
    bindDeliveryHandlers();
    bindEditingHandlers();
    bindImportSocketHandlers();
}
