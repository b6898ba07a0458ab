// The start-up dresses every picture button once its windows exist; a test
// that presses picture buttons of windows it makes does the same, so that
// its presses land on the pictures a person sees.
#pragma once

namespace testsupport {

// Runs the button-style routine over every window, in the chosen style or,
// when none is chosen yet, in the default one (leaving the choice as it
// was).
void dressPictureButtons();

}  // namespace testsupport
