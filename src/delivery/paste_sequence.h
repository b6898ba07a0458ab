// The deciding part of delivery, free of windows: the fields of a user name,
// the text of a timed paste and its elements, the effective action of a
// click, the help lines and the web address given to the browser.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Delivery {

// The empty-field markers of a service without a user name or password.
inline constexpr const char* kNoUsername = "NoUsername";
inline constexpr const char* kNoPassword = "NoPassword";

// The first field of a user name that may hold several fields separated by
// "#" with a blank beside it; "abc#def" is one field. Trimmed.
std::string getFirstUsernameField(const std::string& username);

// The timed-paste text of a user name: its fields joined by TAB, followed by
// TAB and the password when the user name ends in "#" or autoEnter is on. A
// marker ("NoUsername", "NoPassword") stands for an empty field and is never
// typed.
std::string usernamePasteSequence(const std::string& username, const std::string& password,
                                  bool autoEnter);
// A password's timed-paste text: the password, or empty for the marker.
std::string passwordPasteSequence(const std::string& password);
// A text clip's timed-paste text: the notes with their stored TAB line
// breaks turned back into CR, one field.
std::string textclipText(const std::string& notes);

// The elements of a paced paste: each non-empty field, a TAB between fields,
// and a final CR when autoEnter is on, Control did not start it and there
// was more than one field. Empty fields add nothing; only empty fields give
// no elements at all. Yields to the event loop once per field.
std::vector<std::string> pacedElements(const std::string& sequence, bool autoEnter,
                                       bool controlKeyPaste);

enum class DeliveryAction { Copy, Drag, TimedPaste, Nothing };
// Shift forces a copy and Control a drag; otherwise the mode decides.
DeliveryAction decideDelivery(const std::string& mode, bool shift, bool control);

enum class DeliveryButton { Username, Password, Textclip };
// The help line of a delivery button: label is the field's title without
// its last character (or "Textclip"), delaySeconds the timed-paste delay.
std::string deliveryHelpLine(DeliveryButton button, const std::string& mode,
                             const std::string& label, int delaySeconds);
// The help line of a timed paste stopped because the keyboard focus was in
// one of the program's own windows; programTitle names the edition.
std::string programFocusHelpLine(const std::string& programTitle);
extern const char* const kWebButtonHelpLine;
extern const char* const kFloaterWebButtonTooltip;

// The address to open in the browser: "http://" is put in front of one that
// names no scheme. Only http and https addresses are opened; another scheme
// (file:, a program's own handler ...) gives nothing.
std::optional<std::string> browserAddress(const std::string& address);
extern const char* const kWebAddressRefusedMessage;

// The extra clipboard format that asks desktop clipboard managers not to keep
// a secret in their history.
inline constexpr const char* kPasswordManagerHintType = "x-kde-passwordManagerHint";
inline constexpr const char* kPasswordManagerHintSecret = "secret";

}  // namespace Delivery
