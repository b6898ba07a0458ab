// The XTest presser. X11's headers define macros (None, Bool, Status) that
// clash with other code, so they stay inside this file.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <cstdlib>
#include <cstring>

#include "platform/key_press.h"

namespace Platform {

namespace {

// A non-empty WAYLAND_DISPLAY is enough on its own; otherwise XDG_SESSION_TYPE must be exactly
// "wayland". getenv gives null for an unset variable, so each pointer is tested before it is read.
bool inWaylandSession() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const char* session = std::getenv("XDG_SESSION_TYPE");
    return (wayland && *wayland) || (session && std::strcmp(session, "wayland") == 0);
}

// Holds one X connection for its whole life. A null display_ is the one mark of being unavailable,
// and press tests it before any X call.
class XTestKeyPresser final : public KeyPresser {
public:
    XTestKeyPresser(const std::string& displayName, bool checkSession) {
        if (checkSession && inWaylandSession()) return;
        // Given a null name, XOpenDisplay reads $DISPLAY itself.
        display_ = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
        if (!display_) return;
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
            // Resetting the pointer after closing keeps the destructor from closing the connection
            // twice.
            XCloseDisplay(display_);
            display_ = nullptr;
        }
    }
    ~XTestKeyPresser() override {
        if (display_) XCloseDisplay(display_);
    }

    bool available() override { return display_ != nullptr; }

    bool press(PressedKey key) override {
        if (!display_) return false;
        switch (key) {
            case PressedKey::Tab:
                return tap(XK_Tab, 0);
            case PressedKey::Return:
                return tap(XK_Return, 0);
            case PressedKey::Paste:
                return tap(XK_v, XK_Control_L);
        }
        return false;
    }

private:
    // Press and release of keysym, with modifier (0 for none) held around it.
    bool tap(KeySym keysym, KeySym modifier) {
        // XTest takes the server's keycodes, not symbols, so the current keyboard mapping decides
        // the code; 0 means no key carries the symbol.
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        if (code == 0) return false;
        const KeyCode modifierCode = modifier ? XKeysymToKeycode(display_, modifier) : 0;
        if (modifierCode) XTestFakeKeyEvent(display_, modifierCode, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        // Paste thus goes out as Ctrl down, v down, v up, Ctrl up. Without this release the
        // desktop would go on seeing Ctrl held.
        if (modifierCode) XTestFakeKeyEvent(display_, modifierCode, False, CurrentTime);
        // Xlib buffers requests, so this sends them and waits until the server has processed them;
        // False keeps events already queued.
        XSync(display_, False);
        return true;
    }

    Display* display_ = nullptr;
};

}  // namespace

std::unique_ptr<KeyPresser> makeXTestKeyPresser(const std::string& displayName, bool checkSession) {
    return std::make_unique<XTestKeyPresser>(displayName, checkSession);
}

}  // namespace Platform
