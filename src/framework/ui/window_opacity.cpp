#include "framework/ui/window_opacity.h"

#include <QWidget>
#include <algorithm>

namespace fw::ui {
namespace {

class QtWindowOpacity final : public WindowOpacity {
public:
    void setOpacity(QWidget& window, double opacity) override {
        window.setWindowOpacity(std::clamp(opacity, 0.0, 1.0));
    }
};

QtWindowOpacity qtOpacity;
WindowOpacity* installed = nullptr;

}  // namespace

WindowOpacity& windowOpacity() {
    return installed ? *installed : qtOpacity;
}

WindowOpacity* setWindowOpacity(WindowOpacity* replacement) {
    WindowOpacity* previous = &windowOpacity();
    installed = replacement;
    return previous;
}

}  // namespace fw::ui
