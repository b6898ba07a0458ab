#include "util/folder_copy.h"

#include <filesystem>
#include <vector>

#include "framework/binary_stream.h"
#include "framework/event_loop.h"

namespace Module1 {
namespace {

bool isLink(const fw::FolderItem& entry) {
    std::error_code error;
    return std::filesystem::is_symlink(std::filesystem::symlink_status(entry.path(), error));
}

}  // namespace

void copyFolder(const fw::FolderItem& source, const fw::FolderItem& destination) {
    if (!source.isSet() || !source.exists() || !source.isDirectory()) return;
    // A destination inside the source would receive copies of itself
    // without end; it is refused whole.
    if (source.contains(destination)) return;
    const std::vector<fw::FolderItem> entries = source.items();
    destination.createAsFolder();
    for (const fw::FolderItem& entry : entries) {
        const fw::FolderItem target(destination.path() + "/" + entry.name());
        if (isLink(entry)) {
            std::error_code ignored;
            std::filesystem::copy_symlink(entry.path(), target.path(), ignored);
        } else if (entry.isDirectory()) {
            copyFolder(entry, target);
        } else {
            try {
                entry.copyFileTo(target);
            } catch (const fw::FileError&) {
                // Passed over, as the platform's file copy was.
            }
        }
        fw::yieldToEventLoop();
    }
}

}  // namespace Module1
