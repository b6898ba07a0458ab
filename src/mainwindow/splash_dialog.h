// The splash window: a plain white box with the product name, the safe
// picture, a status line, the version and a progress bar, shown during
// start-up. It has no behaviour of its own: start-up writes into it, and
// changes it only while it is visible. Made hidden; hidden, never closed, at
// the end of start-up.
#pragma once

#include "framework/ui/canvas.h"
#include "framework/ui/implicit_instance.h"
#include "framework/ui/label.h"
#include "framework/ui/progress.h"
#include "framework/ui/window.h"

class SplashDialog : public fw::ui::Window {
public:
    SplashDialog();

    fw::ui::Label StaticText1{*this, "Custodex\u2122"};
    // "Initializing..." until a start-up step replaces it.
    fw::ui::Label StatusText{*this, "Initializing..."};
    fw::ui::ProgressBar LoadingProgressBar{*this};
    // Its backdrop is the safe picture; without its file the white
    // background shows.
    fw::ui::Canvas Canvas1{*this};
    // Start-up sets the version before it shows the window.
    fw::ui::Label VersionText{*this};
};

CX_IMPLICIT_INSTANCE(SplashDialog)
