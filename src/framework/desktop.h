// Handing a web address or a file to the desktop: the default browser, the
// file manager or the program that opens that kind of file.
#pragma once

#include <memory>
#include <string>

#include "framework/folder_item.h"

namespace fw {

class Desktop {
public:
    virtual ~Desktop() = default;
    // False when the desktop could not open it: nothing took it, as far as
    // the desktop's opener tells within kOpenerWaitMs.
    virtual bool openUrl(const std::string& url) = 0;
    virtual bool openFile(const FolderItem& item) = 0;
};

// How long the desktop's opener is waited for: it answers at once when
// nothing takes an address, but may run as long as the program it starts.
inline constexpr int kOpenerWaitMs = 3000;

Desktop& desktop();
// Installs replacement (not owned; nullptr restores the desktop) and
// returns the previous one.
Desktop* setDesktop(Desktop* replacement);
// The system's desktop as desktop() has it, waiting at most openerWaitMs for
// the opener (tests set it short).
std::unique_ptr<Desktop> makeSystemDesktop(int openerWaitMs);

inline bool showUrl(const std::string& url) {
    return desktop().openUrl(url);
}
inline bool openWithDesktop(const FolderItem& item) {
    return desktop().openFile(item);
}

}  // namespace fw
