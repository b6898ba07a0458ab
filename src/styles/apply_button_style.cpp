#include "delivery/canvas_button.h"
#include "framework/ui/canvas.h"
#include "styles/button_style_choice.h"
#include "styles/button_style_rows.h"
#include "styles/button_styles.h"

namespace Module1 {
namespace {

// A button's three pictures, each made anew from the role's picture: the up
// picture and the backdrop look alike but are separate pictures, and the
// down picture shows the image one pixel up and left.
void dressButton(CanvasButtonClass& button, const Styles::ButtonPictureSet& set,
                 const Styles::ButtonStyleRow& row) {
    button.ButtonUpPict = makeButtonPicture(set.picture(row.baseName, row.customFile), true);
    button.setBackdrop(makeButtonPicture(set.picture(row.baseName, row.customFile), true));
    button.ButtonDownPict = makeButtonPicture(set.picture(row.baseName, row.customFile), false);
}

}  // namespace

// No error handling of its own: a failure passes to the caller, and the
// controls dressed before it keep their new pictures.
void applyButtonStyle() {
    const Styles::ButtonPictureSet set = Styles::chooseButtonPictureSet();
    for (const Styles::ButtonStyleRow& row : Styles::buttonStyleRows()) {
        if (!Styles::rowApplies(row)) continue;
        if (row.dropBox != nullptr) {
            row.dropBox().setBackdrop(set.picture(row.baseName, row.customFile));
        } else {
            dressButton(row.button(), set, row);
        }
    }
}

}  // namespace Module1
