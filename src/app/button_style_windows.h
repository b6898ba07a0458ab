// The windows the button-style routine dresses, given to it from here, where
// every window is known.
#pragma once

namespace App {

// Installs the rows of every styled control and the preferences window's
// style menu (Styles::setButtonStyleWindows). Once, before the first run of
// Module1::applyButtonStyle; the widget tests' start does the same.
void installButtonStyleWindows();

}  // namespace App
