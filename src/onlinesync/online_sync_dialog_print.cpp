// Print Details: the account as the fields show it, on one page to file
// away.
#include <string>

#include "framework/date.h"
#include "framework/printer.h"
#include "framework/text.h"
#include "onlinesync/online_sync_dialog.h"

namespace {

constexpr int kTextSizePoints = 14;
// Serves as both the left edge and the baseline of the first line.
constexpr int kMarginPoints = 30;

}  // namespace

void OnlineSyncDialog::PrintDetailsButton_Action() {
    fw::Printer& printer = fw::printer();
    // A cancelled choice of printer ends here, before the password is put into any page text.
    if (!printer.choosePrinter()) return;
    const fw::Date now;
    // A time such as "3:45 PM" is printed as "3:45pm".
    const std::string time = fw::lowerCase(fw::replaceAllExact(now.shortTime(), " ", ""));
    const std::string cr = "\r";
    fw::PrintedPage page;
    page.fontName = "Arial";
    page.textSizePoints = kTextSizePoints;
    page.leftPoints = kMarginPoints;
    page.baselinePoints = kMarginPoints;
    // Password and PIN are printed readable, and from the fields, so edits not yet stored by Sync
    // Now or Close appear too.
    page.text = "Custodex Online Sync Details" + cr + cr + "(printed " + time + " " +
                now.shortDate() + ")" + cr + cr + "Username: " + UsernameField.Text() + cr +
                "Password: " + PasswordField.Text() + cr +
                "Encryption PIN: " + EncryptPasswordField.Text() + cr + cr +
                "***** Please file this document in a secure place *****";
    printer.print(page);
}
