/*
 * Builds the group management window in three steps: the constructor places and styles the
 * controls and binds the buttons, Event_Open writes the sample content, and displayUserWindow sets
 * which panels are visible before it shows the window. The styling helpers at the top work on the
 * Qt widget behind each control, and their order matters, because one replaces the whole font and
 * another adds to it.
 */
#include "cxserver/group_admin_dialog.h"

#include <QFont>
#include <QPalette>
#include <initializer_list>

namespace {

constexpr int kWidth = 812;
constexpr int kHeight = 648;
constexpr int kLabelPoints = 14;
constexpr int kHeadingPoints = 18;
constexpr int kGridRowHeight = 24;
constexpr int kGroupsColumnWidth = 180;
constexpr int kOpenColumnWidth = 300;
constexpr int kCellTopIndent = 3;
constexpr int kCellLeftIndent = 10;

// Builds a new font instead of changing the control's own, so an underline set earlier would be
// lost. Call it before styleAsLink.
void setArial(fw::ui::Control& control, int points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    control.widget()->setFont(font);
}

// The alignment given here replaces the old one as a whole, so the vertical centring has to be
// named along with the right edge.
void alignRight(fw::ui::Label& label) {
    label.label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Blue and underlined, as a link is shown; it reacts to no click.
void styleAsLink(fw::ui::Label& label) {
    // Starts from a copy of the label's present font, so the family and size set by setArial stay
    // and only the underline is added.
    QFont font = label.widget()->font();
    font.setUnderline(true);
    label.widget()->setFont(font);
    // Only the text colour role is changed in the copied palette; the label's other colours stay
    // as they were.
    QPalette blue = label.widget()->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    label.widget()->setPalette(blue);
}

// Sets the look shared by both grids; columnWidth applies to column 1, the only column this window
// fills.
void designGrid(fw::ui::StyleGrid& grid, int columnWidth) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kLabelPoints);
    grid.widget()->setFont(font);
    grid.setDefaultRowHeight(kGridRowHeight);
    grid.setColumnWidth(1, columnWidth);
}

}  // namespace

GroupAdminDialog::GroupAdminDialog() : Window("GroupAdminDialog") {
    setTitle("Group Management");
    setWidth(kWidth);
    setHeight(kHeight);
    setMinimumSize(64, 64);

    // The two grids share a top and a height: the first spans x 30 to 330 and the second starts at
    // 350, which leaves a gap of 20.
    GroupsStyleGrid.setBounds(30, 56, 300, 338);
    designGrid(GroupsStyleGrid, kGroupsColumnWidth);
    UsersStyleGrid.setBounds(350, 56, 300, 338);
    // The width 0 is only a starting value: Event_Open sets column 1 of both grids to 300.
    designGrid(UsersStyleGrid, 0);

    // Each title ends 7 pixels before its value, here -5 + 100 = 95 against 102, and 326 + 100 =
    // 426 against 433 in the right-hand block. The titles are right-aligned below, so their texts
    // end at that edge.
    GroupNameTitleLabel.setBounds(-5, 465, 100, 20);
    GroupNameLabel.setBounds(102, 465, 220, 20);
    GroupAdminsTitleLabel.setBounds(-5, 497, 100, 20);
    GroupAdminEmail1Label.setBounds(102, 495, 220, 20);
    GroupAdminEmail2Label.setBounds(102, 515, 220, 20);
    GroupAdminEmail3Label.setBounds(102, 535, 220, 20);
    UserNameTitleLabel.setBounds(326, 465, 100, 20);
    UserNameLabel.setBounds(433, 465, 300, 20);
    UserDeptTitleLabel.setBounds(326, 495, 100, 20);
    UserDeptLabel.setBounds(433, 495, 300, 20);
    UserEmailTitleLabel.setBounds(326, 525, 100, 20);
    UserEmailLabel.setBounds(433, 525, 300, 20);
    GroupHeadingLabel.setBounds(39, 20, 208, 20);
    UserHeadingLabel.setBounds(359, 20, 207, 20);
    for (fw::ui::Label* label :
         {&GroupNameTitleLabel, &GroupNameLabel, &GroupAdminsTitleLabel, &GroupAdminEmail1Label,
          &GroupAdminEmail2Label, &GroupAdminEmail3Label, &UserNameTitleLabel, &UserNameLabel,
          &UserDeptTitleLabel, &UserDeptLabel, &UserEmailTitleLabel, &UserEmailLabel})
        setArial(*label, kLabelPoints);
    setArial(GroupHeadingLabel, kHeadingPoints, true);
    setArial(UserHeadingLabel, kHeadingPoints, true);
    // Has to follow the Arial loop above, which would otherwise wipe out the underline.
    for (fw::ui::Label* link :
         {&GroupAdminEmail1Label, &GroupAdminEmail2Label, &GroupAdminEmail3Label, &UserEmailLabel})
        styleAsLink(*link);

    AddGroupButton.setBounds(44, 404, 32, 32);
    EditGroupButton.setBounds(92, 404, 32, 32);
    RemoveGroupButton.setBounds(238, 404, 32, 32);
    AddUserButton.setBounds(364, 404, 32, 32);
    EditUserButton.setBounds(412, 404, 32, 32);
    RemoveUserButton.setBounds(558, 404, 32, 32);

    GroupSearchTextField.setBounds(218, 19, 80, 22);
    UserSearchTextField.setBounds(538, 19, 80, 22);

    IPAddressTitleLabel.setBounds(326, 603, 100, 20);
    IPAddressLabel.setBounds(433, 603, 274, 20);
    LoginLabel.setBounds(433, 563, 274, 20);
    ComputerIDTitleLabel.setBounds(326, 583, 100, 20);
    ComputerIDLabel.setBounds(433, 583, 274, 20);
    LoginTitleLabel.setBounds(326, 563, 100, 20);

    for (fw::ui::Label* title :
         {&GroupNameTitleLabel, &GroupAdminsTitleLabel, &UserNameTitleLabel, &UserDeptTitleLabel,
          &UserEmailTitleLabel, &IPAddressTitleLabel, &ComputerIDTitleLabel, &LoginTitleLabel})
        alignRight(*title);

    bindButtonHandlers();
}

void GroupAdminDialog::Event_Open() {
    GroupsStyleGrid.setColumnWidth(1, kOpenColumnWidth);
    UsersStyleGrid.setColumnWidth(1, kOpenColumnWidth);
    GroupsStyleGrid.setCellText(1, 1, "admin-cep");
    GroupsStyleGrid.setCellIndents(1, 1, kCellTopIndent, kCellLeftIndent);
    UsersStyleGrid.setCellText(1, 1, "Marta Lind");
    UsersStyleGrid.setCellIndents(1, 1, kCellTopIndent, kCellLeftIndent);

    // The fields are set first and the labels filled from them, so field and label agree once the
    // window is open.
    GroupName = "admin-ces";
    UserName = "Peter Holm";
    UserDept = "Main Office";
    UserEmail = "p.holm@example.com";
    GroupNameLabel.setDataText(GroupName);
    UserNameLabel.setDataText(UserName);
    UserDeptLabel.setDataText(UserDept);
    UserEmailLabel.setDataText(UserEmail);
}

void GroupAdminDialog::displayUserWindow(int32_t userType) {
    UserType = userType;
    // An unknown type is still stored in UserType, but the visibility from the previous call
    // stays.
    if (userType == ViewGroups || userType == ManageGroups || userType == ManageAll) {
        // The rights grow with the type: ViewGroups hides all six buttons and the users panel,
        // ManageGroups adds the group buttons and the users panel, and ManageAll adds the three
        // user buttons as well.
        const bool userButtons = userType == ManageAll;
        const bool groupsManaged = userType != ViewGroups;
        for (CanvasButtonClass* button : {&AddUserButton, &EditUserButton, &RemoveUserButton})
            button->setVisible(userButtons);
        for (CanvasButtonClass* button : {&EditGroupButton, &AddGroupButton, &RemoveGroupButton})
            button->setVisible(groupsManaged);
        // The element type is spelled out because the list mixes labels with a grid, and a plain
        // braced list of different pointer types could not be deduced.
        for (fw::ui::Control* control : std::initializer_list<fw::ui::Control*>{
                 &UserHeadingLabel, &UsersStyleGrid, &UserNameTitleLabel, &UserNameLabel,
                 &UserDeptTitleLabel, &UserDeptLabel, &UserEmailTitleLabel, &UserEmailLabel})
            control->setVisible(groupsManaged);
    }
    // Comes last so that the window appears with its panels already chosen.
    Show();
}
