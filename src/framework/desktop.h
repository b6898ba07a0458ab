// Handing a web address or a file to the desktop: the default browser, the
// file manager or the program that opens that kind of file.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace fw {

class Desktop {
public:
    virtual ~Desktop() = default;
    // False when the desktop could not open it.
    virtual bool openUrl(const std::string& url) = 0;
    virtual bool openFile(const FolderItem& item) = 0;
};

Desktop& desktop();
// Installs replacement (not owned; nullptr restores the desktop) and
// returns the previous one.
Desktop* setDesktop(Desktop* replacement);

inline bool showUrl(const std::string& url) {
    return desktop().openUrl(url);
}
inline bool openWithDesktop(const FolderItem& item) {
    return desktop().openFile(item);
}

}  // namespace fw
