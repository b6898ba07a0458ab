// The accessor every window class has: <Class>_ImplicitInstance() returns the
// window of that class that exists (a hidden one counts), or makes one, runs
// its Event_Open and shows it when its design is visible. When the window is
// closed without being kept, the next call makes a fresh one.
//
//   class AboutWindow : public fw::ui::Window { ... };
//   CX_IMPLICIT_INSTANCE(AboutWindow)   // AboutWindow& AboutWindow_ImplicitInstance()
#pragma once

#include "framework/ui/window.h"

namespace fw::ui {

template <class W>
W& implicitInstance() {
    static InstanceSlot slot;
    if (slot.window != nullptr) return static_cast<W&>(*slot.window);
    W* created = new W();
    slot.window = created;
    created->adoptInstanceSlot(&slot);
    created->open();
    // Event_Open may close the window again; it is deleted only later.
    if (slot.window == created && created->designVisible()) created->Show();
    return *created;
}

}  // namespace fw::ui

#define CX_IMPLICIT_INSTANCE(Class)                 \
    inline Class& Class##_ImplicitInstance() {      \
        return ::fw::ui::implicitInstance<Class>(); \
    }
