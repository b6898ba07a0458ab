// The frame the two bookmark importers share: the file, the addresses the
// store's bookmarks hold, the links added one step after the whole file was
// read (a link whose address is known is skipped and told), the summary.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "transfer/import/bookmark_lines.h"

class ImportExportDialog;

namespace Transfer {

struct BookmarkApplyResult {
    int32_t added = 0;
    int32_t duplicates = 0;
};

// Adds every link whose address no bookmark service holds (letter case
// aside), each under a free name, in "Bookmark", with one change line per
// link and the footer when any was added. No yield inside; a failure part
// way puts the store and the change lines back.
BookmarkApplyResult applyBookmarks(const std::vector<BookmarkLink>& links,
                                   const std::string& importTime);

enum class BookmarkFormat { WebBookmarks, URLManagerPro };

void runBookmarkImport(ImportExportDialog& window, BookmarkFormat format);

}  // namespace Transfer
