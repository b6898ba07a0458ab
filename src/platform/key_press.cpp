/*
 * Maps a key code and its Command and Control flags to Tab, Return or Paste, and passes that to
 * the replacement presser if one is set, otherwise to a static one built on first use.
 */
#include "platform/key_press.h"

namespace Platform {

namespace {

constexpr int kTabKeyCode = 48;
constexpr int kReturnKeyCode = 36;
constexpr int kVKeyCode = 9;

KeyPresser* installed = nullptr;

KeyPresser& systemPresser() {
    static std::unique_ptr<KeyPresser> presser = makeXTestKeyPresser("");
    return *presser;
}

}  // namespace

const char* const kTypingUnavailableMessage =
    "Timed paste cannot type into other applications here: it needs an X11 desktop "
    "session. Copy to the clipboard or drag and drop instead.";

KeyPresser& keyPresser() {
    return installed ? *installed : systemPresser();
}

KeyPresser* setKeyPresser(KeyPresser* replacement) {
    KeyPresser* previous = installed;
    installed = replacement;
    return previous;
}

// Command decides the branch: code 9 needs it while 48 and 36 refuse it, so Command with 48
// returns false without reaching a presser.
bool PresskeyMBS::Press() {
    if (Control) return false;
    if (!Command && Keycode == kTabKeyCode) return keyPresser().press(PressedKey::Tab);
    if (!Command && Keycode == kReturnKeyCode) return keyPresser().press(PressedKey::Return);
    if (Command && Keycode == kVKeyCode) return keyPresser().press(PressedKey::Paste);
    return false;
}

}  // namespace Platform
