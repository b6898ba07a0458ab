/*
 * Tells whether a window of this program has the focus, asking Qt unless a replacement object is
 * installed.
 */
#include <QGuiApplication>

#include "framework/program_focus.h"

namespace fw {
namespace {

class QtProgramFocus final : public ProgramFocus {
public:
    bool programHasFocus() override {
        // Without a window system connection there is no window of ours.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
        return QGuiApplication::focusWindow() != nullptr;
    }
};

QtProgramFocus qtProgramFocus;
ProgramFocus* installed = nullptr;

}  // namespace

ProgramFocus& programFocus() {
    return installed ? *installed : qtProgramFocus;
}

ProgramFocus* setProgramFocus(ProgramFocus* replacement) {
    // Taken before the swap and never null, since the built-in object stands in when nothing was
    // installed.
    ProgramFocus* previous = &programFocus();
    installed = replacement;
    return previous;
}

bool programHasFocus() {
    return programFocus().programHasFocus();
}

}  // namespace fw
