// Whether a compositing manager runs on the X11 display the application
// uses. Only for the xcb platform.
#pragma once

namespace fw::qt {

// True while the display's default screen has an owner of the selection
// "_NET_WM_CM_S<screen>", the compositing manager's claim.
bool compositingManagerRunning();

}  // namespace fw::qt
