#include "framework/ui/window_opacity.h"

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>

#include "framework/qt/compositing.h"

namespace fw::ui {
namespace {

class QtWindowOpacity final : public WindowOpacity {
public:
    void setOpacity(QWidget& window, double opacity) override {
        window.setWindowOpacity(std::clamp(opacity, 0.0, 1.0));
    }
    // Qt's X11 windows take an opacity that a compositing manager draws;
    // other platforms (Wayland, offscreen) give Qt no way to set one.
    bool canBeTranslucent() override {
        if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return false;
        return qt::compositingManagerRunning();
    }
};

QtWindowOpacity qtOpacity;
WindowOpacity* installed = nullptr;

}  // namespace

WindowOpacity& windowOpacity() {
    return installed ? *installed : qtOpacity;
}

bool windowsCanBeTranslucent() {
    return windowOpacity().canBeTranslucent();
}

WindowOpacity* setWindowOpacity(WindowOpacity* replacement) {
    WindowOpacity* previous = &windowOpacity();
    installed = replacement;
    return previous;
}

}  // namespace fw::ui
