// The seam for window transparency, the platform facility the login and
// floater windows use. A test installs a recorder; the programs use Qt's
// window opacity.
#pragma once

class QWidget;

namespace fw::ui {

class WindowOpacity {
public:
    virtual ~WindowOpacity() = default;
    // 1 is opaque, 0 fully transparent.
    virtual void setOpacity(QWidget& window, double opacity) = 0;
};

WindowOpacity& windowOpacity();
// Installs replacement (not owned; nullptr restores Qt's) and returns the
// previous one.
WindowOpacity* setWindowOpacity(WindowOpacity* replacement);

}  // namespace fw::ui
