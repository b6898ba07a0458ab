// Look-ups over the distribution job table and the forms of a job's
// location.
#pragma once

#include <string>

#include "framework/folder_item.h"

namespace Distribution {

// One job's fields as a run reads them: from the job table, or from the
// auto-distribution window's working copy for Export Now and Import Now.
struct DistributionJob {
    std::string name;
    std::string type;
    std::string password;
    std::string location;
    std::string categories;
};

// The index of the first job whose name equals name, letter case aside, or
// -1.
int findJobIndex(const std::string& name);
// "XXXOnlineSync" or "XXXCXServerSync" when name begins with it (letter case
// aside): the engine's own jobs, which no user's job may be named like.
// Empty for every other name.
std::string engineJobPrefix(const std::string& name);
// "CXServerSync - ", "OnlineSync - " or "Auto-Distribution - " for the job
// named name; an empty name stands for CurrentJobName.
std::string jobStatusPrefix(const std::string& name);

// The item's absolute POSIX path; a folder's ends with "/". The empty text
// for no item.
std::string folderItemPathText(const fw::FolderItem& item);
// The place of the job named name for the activity monitor: an exporter's or
// importer's file path, or an importer's whole "http://" address; the empty
// text for no such job, another kind of location or a file whose folder is
// gone.
std::string exportDestinationText(const std::string& name);

// A folder location as stored: "file://" and the Base64 of the absolute
// path.
std::string fileLocationText(const fw::FolderItem& file);
// The file a folder location's rest (the text after "file://") names; unset
// when the rest does not decode to an absolute path or its folder is gone.
fw::FolderItem fileLocationItem(const std::string& rest);

}  // namespace Distribution
