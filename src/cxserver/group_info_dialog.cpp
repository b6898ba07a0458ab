/*
 * Lays out a small window with a group's name and its administrators, all in the constructor; the
 * texts come from the label declarations, and no code here changes them afterwards.
 */
#include "cxserver/group_info_dialog.h"

#include <QFont>
#include <QLabel>
#include <QPalette>
#include <initializer_list>

GroupInfoDialog::GroupInfoDialog() : Window("GroupInfoDialog") {
    setTitle("Group Information");
    setWidth(600);
    setHeight(400);
    setMinimumSize(64, 64);

    GroupAdminEmail1Label.setBounds(138, 75, 220, 20);
    GroupAdminEmail2Label.setBounds(138, 95, 220, 20);
    GroupAdminEmail3Label.setBounds(138, 115, 220, 20);
    GroupAdminsTitleLabel.setBounds(31, 77, 100, 20);
    GroupNameLabel.setBounds(138, 45, 220, 20);
    GroupNameTitleLabel.setBounds(31, 45, 100, 20);

    for (fw::ui::Label* label :
         {&GroupAdminEmail1Label, &GroupAdminEmail2Label, &GroupAdminEmail3Label,
          &GroupAdminsTitleLabel, &GroupNameLabel, &GroupNameTitleLabel}) {
        // Works on a copy of the label's own font, so only the family changes here; the size is
        // set separately through the control.
        QFont font = label->widget()->font();
        font.setFamily(QStringLiteral("Arial"));
        label->widget()->setFont(font);
        label->setTextSize(14);
    }
    // The administrators look like links, blue and underlined, and take no
    // click.
    for (fw::ui::Label* link :
         {&GroupAdminEmail1Label, &GroupAdminEmail2Label, &GroupAdminEmail3Label}) {
        // Copies the font that the loop above has set, so this loop has to run second to keep
        // Arial under the underline.
        QFont font = link->widget()->font();
        font.setUnderline(true);
        link->widget()->setFont(font);
        QPalette blue = link->widget()->palette();
        blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
        link->widget()->setPalette(blue);
    }
    // Right-aligned titles end at x 131, 7 pixels before the values at 138.
    GroupAdminsTitleLabel.label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    GroupNameTitleLabel.label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
