// The start-up's looks that reach into the windows: the custom button styles
// read, the designed text sizes and the sync-time popup's height.
#pragma once

namespace Module1 {

// Reads the custom styles under App::buttonSetsFolder (readButtonStyles),
// sends a line to the activity monitor for each missing or wrongly sized
// picture of a folder it drops, and appends the loaded names to the
// preferences window's button-style menu (not touched when none loaded).
void loadButtonStyles();
// Text size 12 on the twelve designed controls of the main, floater and
// general message windows.
void setControlFontSizes();
// Once at start-up: the online account window's sync-time popup moves 3
// pixels up and becomes 25 high, the height the other popups are drawn at.
void adjustPopupMenuHeights();

}  // namespace Module1
