// The test's own client of an X display: it finds the program's windows by
// title, moves the pointer, clicks and types through XTest as a person at
// the keyboard would, reads the CLIPBOARD selection as a pasting program
// does, and takes pictures of the screen. X11's headers stay in the .cpp:
// their macros (None, Bool, Status) clash with other headers.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/png_file.h"

struct _XDisplay;

namespace e2e {

// Asks holds every step until it answers true, and once more at the
// deadline: the one poll loop of the stories' waits.
bool pollFor(const std::function<bool()>& holds, std::chrono::milliseconds timeout,
             std::chrono::milliseconds step = std::chrono::milliseconds(20));

using XId = unsigned long;

struct Point {
    int x = 0;
    int y = 0;
};

// A shown top-level window: its client area on the screen.
struct TopLevel {
    XId id = 0;
    std::string title;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // Set for windows placed past any window manager: menus, popups, tool tips.
    bool overrideRedirect = false;
    // The first kind the window names in _NET_WM_WINDOW_TYPE, without the
    // prefix: "NORMAL", "DIALOG", "POPUP_MENU", "DROPDOWN_MENU", "COMBO",
    // "TOOLTIP"; empty when it names none.
    std::string kind;

    // A menu or a popup control's list, opened over the other windows: not
    // a tool tip, nor the picture a drag carries. (Qt names a menu bar's
    // menus "DROPDOWN_MENU", a popup control's list "NORMAL".)
    bool isMenu() const { return overrideRedirect && kind != "TOOLTIP" && kind != "DND"; }
};

class XSession {
public:
    // Connects, trying for a few seconds while the server comes up.
    explicit XSession(const std::string& display);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    bool connected() const { return display_ != nullptr; }

    // Every mapped child of the root window, bottom to top.
    std::vector<TopLevel> shownWindows();
    // One line per shown window, for failure messages.
    std::string describeShownWindows();
    // Polls until a shown window matches, up to timeout.
    std::optional<TopLevel> waitForWindow(const std::function<bool(const TopLevel&)>& match,
                                          std::chrono::milliseconds timeout);
    // Polls until no shown window matches; false when one still does.
    bool waitUntilGone(const std::function<bool(const TopLevel&)>& match,
                       std::chrono::milliseconds timeout);
    // Polls until the window is settled: its geometry has stayed the same
    // for a moment (a window resized after it is mapped, a menu bar
    // installed) and two pictures of it in a row are the same (painted, no
    // longer changing). The settled window; nothing when it was no longer
    // shown or did not settle within timeout.
    std::optional<TopLevel> waitUntilSettled(XId id, std::chrono::milliseconds timeout);
    // The window's current geometry, if it is still shown.
    std::optional<TopLevel> windowInfo(XId id);
    // Polls until the window holds the keyboard focus itself: the program
    // has activated it.
    bool waitForFocus(XId id, std::chrono::milliseconds timeout);
    // Polls until keys typed now reach the window: it holds the keyboard
    // focus, or the focus follows the pointer and the pointer is over it.
    bool waitForKeyboard(XId id, std::chrono::milliseconds timeout);
    // Where the keyboard focus is, for failure messages.
    std::string describeFocus();

    // A place of the screen over no window of the program's, where the
    // pointer rests while keys choose in a menu.
    Point restingPlace();

    // The pointer and buttons. Each call ends with XSync, so the server has
    // the event before the call returns.
    void moveTo(Point at);
    void click(Point at);
    // Presses the left button at from, moves the pointer to to in small
    // steps, as a hand does, and lets go there.
    void drag(Point from, Point to);
    // Keys: a keysym name as XStringToKeysym takes it ("Return", "Shift_L").
    void pressKey(const std::string& keysymName);
    void releaseKey(const std::string& keysymName);
    void tapKey(const std::string& keysymName);
    // Types printable ASCII, with Shift where the keyboard map needs it.
    void typeText(const std::string& text);

    // The selection's conversion to target: a text ("UTF8_STRING"), or
    // the atom names one a line for "TARGETS"; nothing when the owner refused or did
    // not answer in time.
    std::optional<std::string> convertSelection(const std::string& selection,
                                                const std::string& target,
                                                std::chrono::milliseconds timeout);

    // Takes ownership of the selection, as a compositing manager claims
    // "_NET_WM_CM_S0"; true when the server names this client its owner.
    bool claimSelection(const std::string& selection);

    // The window's WM_CLASS: its instance name and its class name; empty
    // texts when it has none.
    std::pair<std::string, std::string> windowClass(XId id);
    // The 32-bit items of a CARDINAL property ("_NET_WM_ICON": width,
    // height, then ARGB pixels, for each size); empty when it has none.
    std::vector<unsigned long> cardinalProperty(XId id, const std::string& name);

    // The screen, or one window's contents; empty when it cannot be read.
    RgbImage capture(XId id);
    RgbImage captureScreen();

private:
    XId atom(const char* name);
    std::string titleOf(XId window);
    std::string kindOf(XId window);
    // The child of the root window that window lies in (itself for a top
    // level); 0 for none.
    XId topLevelOf(XId window);
    void tapKeycode(unsigned keycode, bool shifted);

    _XDisplay* display_ = nullptr;
    XId root_ = 0;
    XId selectionWindow_ = 0;
};

}  // namespace e2e
