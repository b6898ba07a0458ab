/*
 * Looks jobs up by name in the parallel ImportExport lists and turns stored locations into files
 * and back. The position found in ImportExportName is also the index of the job's type and
 * location in the other lists. For a folder job, exportDestinationText cuts off the scheme,
 * fileLocationItem decodes the rest, and folderItemPathText gives the text to show.
 */
#include "distribution/job_table.h"

#include "distribution/distribution_state.h"
#include "framework/text.h"
#include "platform/crypto_engine.h"
#include "store/distribution_job_table.h"

namespace Distribution {

int findJobIndex(const std::string& name) {
    for (size_t i = 0; i < ImportExportName.size(); ++i)
        if (fw::equalsCI(ImportExportName[i], name)) return static_cast<int>(i);
    return -1;
}

std::string engineJobPrefix(const std::string& name) {
    // Returns the spelling in this list, not the caller's: "xxxonlinesyncfoo" gives
    // "XXXOnlineSync".
    for (const char* prefix : {"XXXOnlineSync", "XXXCXServerSync"})
        if (fw::startsWithCI(name, prefix)) return prefix;
    return {};
}

std::string jobStatusPrefix(const std::string& name) {
    const std::string& job = name.empty() ? CurrentJobName : name;
    if (fw::startsWithCI(job, "XXXCXServerSync")) return "CXServerSync - ";
    if (fw::startsWithCI(job, "XXXOnlineSync")) return "OnlineSync - ";
    return "Auto-Distribution - ";
}

std::string folderItemPathText(const fw::FolderItem& item) {
    if (!item.isSet()) return {};
    std::string path = item.path();
    if (item.isDirectory() && (path.empty() || path.back() != '/')) path += '/';
    return path;
}

std::string exportDestinationText(const std::string& name) {
    const int index = findJobIndex(name);
    if (index < 0) return {};
    const size_t i = static_cast<size_t>(index);
    const std::string& location = ImportExportFilePathURL[i];
    const std::string scheme = fw::left(location, 7);
    if (fw::equalsCI(scheme, "file://")) {
        return folderItemPathText(fileLocationItem(fw::mid(location, 8)));
    }
    if (!fw::equalsCI(ImportExportType[i], "Export") && fw::equalsCI(scheme, "http://"))
        return location;
    return {};
}

std::string fileLocationText(const fw::FolderItem& file) {
    return "file://" + platform::Base64Encode(file.path());
}

fw::FolderItem fileLocationItem(const std::string& rest) {
    const std::string path = platform::Base64Decode(rest);
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return {};
    fw::FolderItem file(path);
    // Tests the parent folder alone, so a path whose file does not exist yet is still returned.
    if (!file.parent().isDirectory()) return {};
    return file;
}

}  // namespace Distribution
