// Handing a web address or a file to the desktop: the default browser, the
// file manager or the program that opens that kind of file.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "framework/folder_item.h"

namespace fw {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Hands url or item to the desktop and returns at once, without waiting
    // for the desktop's opener. notOpened runs when nothing took it: what
    // cannot be handed over, an opener that fails to start, or one that ends
    // with an error within kOpenerWaitMs (heard on the event loop).
    virtual void openUrl(const std::string& url, std::function<void()> notOpened) = 0;
    virtual void openFile(const FolderItem& item, std::function<void()> notOpened) = 0;
};

// How long the desktop's opener's status counts: it ends at once when
// nothing takes an address, but may run as long as the program it starts, so
// one still running after this has taken it.
inline constexpr int kOpenerWaitMs = 3000;

Desktop& desktop();
// Installs replacement (not owned; nullptr restores the desktop) and
// returns the previous one.
Desktop* setDesktop(Desktop* replacement);
// The system's desktop as desktop() has it, with openerWaitMs in place of
// kOpenerWaitMs (tests set it).
std::unique_ptr<Desktop> makeSystemDesktop(int openerWaitMs);

inline void showUrl(const std::string& url, std::function<void()> notOpened) {
    desktop().openUrl(url, std::move(notOpened));
}
inline void openWithDesktop(const FolderItem& item, std::function<void()> notOpened) {
    desktop().openFile(item, std::move(notOpened));
}

}  // namespace fw
