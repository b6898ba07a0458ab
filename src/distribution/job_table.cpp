#include "distribution/job_table.h"

#include "distribution/distribution_state.h"
#include "framework/text.h"
#include "platform/crypto_engine.h"

namespace Distribution {

int findJobIndex(const std::string& name) {
    for (size_t i = 0; i < ImportExportName.size(); ++i)
        if (fw::equalsCI(ImportExportName[i], name)) return static_cast<int>(i);
    return -1;
}

std::string jobStatusPrefix(const std::string& name) {
    const std::string& job = name.empty() ? CurrentJobName : name;
    if (fw::startsWithCI(job, "XXXCXServerSync")) return "CXServerSync - ";
    if (fw::startsWithCI(job, "XXXOnlineSync")) return "OnlineSync - ";
    return "Auto-Distribution - ";
}

std::string fileLocationText(const fw::FolderItem& file) {
    return "file://" + platform::Base64Encode(file.path());
}

fw::FolderItem fileLocationItem(const std::string& rest) {
    const std::string path = platform::Base64Decode(rest);
    if (path.empty() || path.front() != '/' || path.find('\0') != std::string::npos) return {};
    fw::FolderItem file(path);
    if (!file.parent().isDirectory()) return {};
    return file;
}

}  // namespace Distribution
