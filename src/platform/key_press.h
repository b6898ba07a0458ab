// Key presses sent to the application in front, in place of the key-press
// plug-in of the original system. The program sets up one key the way that
// plug-in took it (a macOS virtual key code, a character code and the
// modifiers) and presses it; the layer below turns the three keys the program
// types (Tab, Return and the paste shortcut) into real presses. On X11 that
// is the XTest extension, with Ctrl+V for Command-V. Without an X display, or
// in a Wayland session (where XTest reaches no native window), typing is
// unavailable and nothing is pressed. Tests install a recording presser.
#pragma once

#include <memory>
#include <string>

namespace Platform {

// The keys the program types into other applications.
enum class PressedKey { Tab, Return, Paste };

class KeyPresser {
public:
    virtual ~KeyPresser() = default;
    // Whether presses reach other applications at all.
    virtual bool available() = 0;
    // One press and release of the key (with its modifiers) to the window
    // that has the keyboard focus; false when nothing was sent.
    virtual bool press(PressedKey key) = 0;
};

// The XTest presser on the display of $DISPLAY, unless a test installed
// another. Made on first use.
KeyPresser& keyPresser();
// Installs replacement (not owned; nullptr restores the system's presser)
// and returns the previous one.
KeyPresser* setKeyPresser(KeyPresser* replacement);

// An XTest presser on the named X display (empty: $DISPLAY). It reports
// itself unavailable when the display cannot be opened or lacks XTest;
// checkSession also makes it unavailable inside a Wayland session.
std::unique_ptr<KeyPresser> makeXTestKeyPresser(const std::string& displayName,
                                                bool checkSession = true);

// The user-facing reason typing cannot be done here.
extern const char* const kTypingUnavailableMessage;

// One key as the original key-press object described it: set the
// properties, then Press. Key codes are macOS virtual key codes (48 Tab,
// 36 Return, 9 the V key); Command with the V key is the paste shortcut.
class PresskeyMBS {
public:
    int Charcode = 0;
    int Keycode = 0;
    int VirtualCode = -1;
    bool Command = false;
    bool Control = false;

    // Sends the key through keyPresser(); a key the program never types
    // sends nothing. False when nothing was sent.
    bool Press();
};

}  // namespace Platform
