/*
 * Reports the free area of the screens and the colour depth from Qt, unless a replacement is
 * installed. The queries start from primary(), which is null without a GUI application or a
 * screen; the single area is then zero, the list empty and the depth 32.
 */
#include <QGuiApplication>
#include <QScreen>

#include "framework/screen.h"

namespace fw {
namespace {

class QtScreen final : public Screen {
public:
    ScreenArea availableArea() override {
        const QScreen* main = primary();
        if (main == nullptr) return {};
        const QRect area = main->availableGeometry();
        return {area.x(), area.y(), area.width(), area.height()};
    }
    std::vector<ScreenArea> availableAreas() override {
        const QScreen* main = primary();
        if (main == nullptr) return {};
        // The primary screen goes in first and the loop skips it, so it is listed once and at the
        // front, where placeWhollyOnScreen() looks for the main area.
        std::vector<ScreenArea> areas{availableArea()};
        for (const QScreen* other : QGuiApplication::screens()) {
            if (other == main) continue;
            const QRect area = other->availableGeometry();
            areas.push_back({area.x(), area.y(), area.width(), area.height()});
        }
        return areas;
    }
    int depth() override {
        const QScreen* main = primary();
        const int reported = main ? main->depth() : 32;
        // X11 reports the visual's depth; its pixels take 32 bits.
        return reported == 24 ? 32 : reported;
    }

private:
    static QScreen* primary() {
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                   ? QGuiApplication::primaryScreen()
                   : nullptr;
    }
};

QtScreen qtScreen;
Screen* installed = nullptr;

}  // namespace

Screen& screen() {
    return installed ? *installed : qtScreen;
}

Screen* setScreen(Screen* replacement) {
    Screen* previous = &screen();
    installed = replacement;
    return previous;
}

}  // namespace fw
