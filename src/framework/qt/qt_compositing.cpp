// X11's headers define macros (None, Bool, Status) that clash with Qt's, so
// they stay inside this file.
#include <QGuiApplication>
#include <string>

#include "framework/qt/compositing.h"

#include <X11/Xlib.h>

namespace fw::qt {

bool compositingManagerRunning() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display) return false;
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
    const Atom selection = XInternAtom(display, name.c_str(), False);
    return selection != 0 && XGetSelectionOwner(display, selection) != 0;
}

}  // namespace fw::qt
