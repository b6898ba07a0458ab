/*
 * Turns a service's stored user name, password or notes into the text a timed paste types, and
 * picks the action, help line and web address for a click. Text goes through two stages: one of
 * the paste-text functions makes a string with TAB between fields, then pacedElements cuts such a
 * string into single elements. separateFields decides what a field is for both the paste and the
 * first-field lookup. Nothing is kept between calls.
 */
#include "delivery/paste_sequence.h"

#include "framework/event_loop.h"
#include "framework/text.h"

namespace Delivery {

namespace {

// " # ", " #" and "# " become TAB, each over the whole text, in this order.
std::string separateFields(const std::string& text) {
    // The longest pattern goes first: with " #" first, "a # b" would keep a blank before "b". "a #
    // # b" gives two TABs, an empty field between them.
    std::string s = fw::replaceAll(text, " # ", fw::TAB);
    s = fw::replaceAll(s, " #", fw::TAB);
    return fw::replaceAll(s, "# ", fw::TAB);
}

bool endsWith(const std::string& text, const std::string& tail) {
    // Without the size test the subtraction would wrap around for a text shorter than tail.
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

const std::string kTimedPasteKeys =
    " Hold 'Ctrl' to force Drag-And-Drop; 'Shift' for Copy-To-Clipboard.";

}  // namespace

const char* const kWebButtonHelpLine =
    "Makes your Web browser go to the 'Web Address' set for this service. Hold 'Ctrl' key (or "
    "'Shift' key) down to copy it to the clipboard instead.";
const char* const kFloaterWebButtonTooltip =
    "Makes your Web browser go to the 'Web Address' set for this service. Hold 'Ctrl' key down to "
    "copy it to the clipboard instead.";
const char* const kWebAddressRefusedMessage =
    "Only web addresses starting with http:// or https:// are opened in the web browser.";

std::string getFirstUsernameField(const std::string& username) {
    const std::string s = fw::trim(separateFields(username));
    const std::size_t tab = s.find('\t');
    return tab == std::string::npos ? s : s.substr(0, tab);
}

std::string usernamePasteSequence(const std::string& username, const std::string& password,
                                  bool autoEnter) {
    std::string s = fw::equalsCI(username, kNoUsername) ? std::string() : fw::trim(username);
    s = separateFields(s);
    // A "#" still at the end has no blank before it, as in "bob#"; it too becomes the TAB that
    // brings the password.
    if (endsWith(s, "#")) s = s.substr(0, s.size() - 1) + fw::TAB;
    // With autoEnter "bob" gives "bob", TAB, password, and an empty user name gives TAB, password.
    // Without it plain "bob" stays alone.
    if (!endsWith(s, fw::TAB) && autoEnter) s += fw::TAB;
    if (endsWith(s, fw::TAB)) s += passwordPasteSequence(password);
    return s;
}

std::string passwordPasteSequence(const std::string& password) {
    // Not trimmed, unlike the user name: blanks at either end belong to the password.
    return fw::equalsCI(password, kNoPassword) ? std::string() : password;
}

std::string textclipText(const std::string& notes) {
    // With no TAB left, pacedElements sees a single field and adds no final CR.
    return fw::replaceAllExact(notes, fw::TAB, fw::CR);
}

std::vector<std::string> pacedElements(const std::string& sequence, bool autoEnter,
                                       bool controlKeyPaste) {
    std::vector<std::string> queue;
    const std::vector<std::string> fields = fw::splitFields(sequence, fw::TAB);
    // Empty fields count here: TAB, "pw" makes n 2, so autoEnter still adds the CR.
    const std::size_t n = fields.size();
    for (std::size_t k = 0; k < n; ++k) {
        if (!fields[k].empty()) {
            queue.push_back(fields[k]);
            // The TAB belongs to the field before it, so "a", TAB, TAB, "b" yields one TAB, not
            // two.
            if (n >= 2 && k + 1 != n) queue.push_back(fw::TAB);
        }
        // Other handlers may run here; the loop reads its own copy of the fields, not the caller's
        // string.
        fw::yieldToEventLoop();
    }
    // A Return alone (every field empty) would submit a form with nothing
    // typed into it.
    if (autoEnter && !controlKeyPaste && n > 1 && !queue.empty()) queue.push_back(fw::CR);
    return queue;
}

DeliveryAction decideDelivery(const std::string& mode, bool shift, bool control) {
    // Shift wins over Control when both are down, and Control cannot turn CopyToClipboard into a
    // drag.
    if (fw::equalsCI(mode, "CopyToClipboard") || shift) return DeliveryAction::Copy;
    if (fw::equalsCI(mode, "DragAndDrop") || control) return DeliveryAction::Drag;
    if (fw::equalsCI(mode, "TimedPaste")) return DeliveryAction::TimedPaste;
    return DeliveryAction::Nothing;
}

std::string deliveryHelpLine(DeliveryButton button, const std::string& mode,
                             const std::string& label, int delaySeconds) {
    const bool textclip = button == DeliveryButton::Textclip;
    const std::string n = fw::formatCount(delaySeconds);
    if (fw::equalsCI(mode, "CopyToClipboard"))
        return "Copies the '" + label + "' to the clipboard. " +
               (textclip ? "Use 'Command-v' to paste it into the email message, text editor "
                           "window, or console command line."
                         : "Use 'Command-v' to paste it into the web browser textbox.");
    if (fw::equalsCI(mode, "DragAndDrop"))
        return "Drag the '" + label + "' text directly from here to " +
               (textclip ? "the email message, text editor window, or console command line. "
                         : "the web browser textbox. ");
    if (fw::equalsCI(mode, "TimedPaste")) {
        if (button == DeliveryButton::Username)
            return "Triggers a timed paste sequence after " + n +
                   " seconds. In that time, place the cursor in the webpage textbox." +
                   kTimedPasteKeys;
        return "Triggers a '" + label + "' timed paste after " + n +
               " seconds. In that time, place the cursor in the " +
               (textclip ? "email message." : "webpage textbox.") + kTimedPasteKeys;
    }
    return "";
}

std::string programFocusHelpLine(const std::string& programTitle) {
    return "The timed paste stopped: " + programTitle +
           " had the focus, and nothing was typed into it. Click in the other program's field "
           "during the wait.";
}

std::optional<std::string> browserAddress(const std::string& address) {
    std::string a = address;
    const std::size_t scheme = a.find("://");
    if (scheme == std::string::npos) return "http://" + a;
    const std::string name = a.substr(0, scheme);
    if (fw::equalsCI(name, "http") || fw::equalsCI(name, "https")) return a;
    return std::nullopt;
}

}  // namespace Delivery
