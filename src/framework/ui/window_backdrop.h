// A window's backdrop: a picture drawn behind its controls, repeated to fill
// the content area (the skins of the main and floater windows).
#pragma once

#include "framework/picture.h"

namespace fw::ui {

class Window;

// No picture clears the backdrop: the window shows the system's background.
void setWindowBackdrop(Window& window, const Picture& picture);
// The picture set last; no picture when none is set.
Picture windowBackdrop(Window& window);

}  // namespace fw::ui
