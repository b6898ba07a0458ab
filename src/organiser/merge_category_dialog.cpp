/*
 * Lays out a small two-button question window in its constructor and passes the answer back
 * through the shared flag Organiser::mergeCategoriesConfirmed, which each button's handler writes
 * before it hides the window.
 */
#include "organiser/merge_category_dialog.h"

#include "organiser/organiser_state.h"

MergeCategoryDialog::MergeCategoryDialog() : Window("MergeCategoryDialog") {
    setTitle("Category Already Exists");
    setWidth(492);
    setHeight(138);
    setMinimumSize(64, 64);
    // With CustomizeWindowHint Qt adds no title bar buttons of its own, so there is close and
    // minimize but no maximize.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint | Qt::CustomizeWindowHint);
    DescriptionText.setBounds(20, 14, 460, 54);
    DescriptionText.setMultiline(true);
    DescriptionText.label()->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Stands until a caller sets a question of its own.
    DescriptionText.setText(
        "The category name you have entered already exists. Do you wish to merge the services "
        "with those in the existing category?");
    YesButton.setBounds(74, 87, 80, 25);
    NoButton.setBounds(330, 87, 80, 25);
    NoButton.setDefault(true);
    QWidget::setTabOrder(YesButton.widget(), NoButton.widget());
    CX_HANDLE(YesButton, Action);
    CX_HANDLE(NoButton, Action);
}

void MergeCategoryDialog::YesButton_Action() {
    Organiser::mergeCategoriesConfirmed = true;
    Hide();
}

void MergeCategoryDialog::NoButton_Action() {
    Organiser::mergeCategoriesConfirmed = false;
    Hide();
}
