#include "framework/ui/canvas.h"
#include "styles/button_style_choice.h"
#include "styles/button_style_rows.h"
#include "styles/button_styles.h"

namespace Module1 {
namespace {

// A button's three pictures, each made anew from the role's picture: the up
// picture and the backdrop look alike but are separate pictures, and the
// down picture shows the image one pixel up and left.
void dressButton(const Styles::PictureButtonParts& button, const Styles::ButtonPictureSet& set,
                 const Styles::ButtonStyleRow& row) {
    button.upPicture = makeButtonPicture(set.picture(row.baseName, row.customFile), true);
    button.canvas.setBackdrop(makeButtonPicture(set.picture(row.baseName, row.customFile), true));
    button.downPicture = makeButtonPicture(set.picture(row.baseName, row.customFile), false);
}

}  // namespace

// No error handling of its own: a failure passes to the caller, and the
// controls dressed before it keep their new pictures. Before the program
// installs the windows there is nothing to dress.
void applyButtonStyle() {
    const Styles::ButtonStyleWindows& windows = Styles::buttonStyleWindows();
    if (windows.rows == nullptr || windows.styleMenu == nullptr) return;
    const Styles::ButtonPictureSet set = Styles::chooseButtonPictureSet(windows.styleMenu);
    for (const Styles::ButtonStyleRow& row : windows.rows()) {
        if (!Styles::rowApplies(row)) continue;
        if (row.dropBox != nullptr) {
            row.dropBox().setBackdrop(set.picture(row.baseName, row.customFile));
        } else {
            dressButton(row.button(), set, row);
        }
    }
}

}  // namespace Module1
