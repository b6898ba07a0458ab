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
    // Whether the windowing system draws windows translucent at all: on X11
    // only while a compositing manager runs.
    virtual bool canBeTranslucent() = 0;
};

WindowOpacity& windowOpacity();
// The installed seam's answer: whether transparency is offered.
bool windowsCanBeTranslucent();
// Installs replacement (not owned; nullptr restores Qt's) and returns the
// previous one.
WindowOpacity* setWindowOpacity(WindowOpacity* replacement);

}  // namespace fw::ui
