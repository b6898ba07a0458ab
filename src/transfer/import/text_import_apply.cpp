#include "transfer/import/text_import_apply.h"

#include <cmath>

#include "framework/text.h"
#include "portable/portable_merge.h"
#include "store/category_list.h"
#include "store/service_change_list.h"
#include "store/store_snapshot.h"
#include "store/store_state.h"
#include "transfer/import/import_names.h"

namespace Transfer {
namespace {

bool overLimits(const ImportRecord& record) {
    return fw::len(record.username) > 100 || fw::len(record.password) > 1000 ||
           fw::len(record.webAddress) > 500;
}

void overwrite(size_t i, const ImportRecord& r, const std::string& category) {
    using namespace Store;
    serviceNames.at(i) = r.name;
    serviceTypes.at(i) = r.type;
    serviceUsernames.at(i) = r.username;
    servicePasswords.at(i) = r.password;
    serviceNotes.at(i) = r.notes;
    serviceCategories.at(i) = category;
    serviceSubCategories.at(i) = r.subCategory;
    serviceWebAddresses.at(i) = r.webAddress;
    serviceUpdateTimes.at(i) = r.updateTime;
    serviceUseCounts.at(i) = r.useCount;
    serviceLastUseTimes.at(i) = r.lastUseTime;
}

void append(const ImportRecord& r, const std::string& name, const std::string& category) {
    using namespace Store;
    serviceNames.push_back(name);
    serviceTypes.push_back(r.type);
    serviceUsernames.push_back(r.username);
    servicePasswords.push_back(r.password);
    serviceNotes.push_back(r.notes);
    serviceCategories.push_back(category);
    serviceSubCategories.push_back(r.subCategory);
    serviceWebAddresses.push_back(r.webAddress);
    serviceUpdateTimes.push_back(r.updateTime);
    serviceUseCounts.push_back(r.useCount);
    serviceLastUseTimes.push_back(r.lastUseTime);
}

void applyAll(const std::vector<ImportRecord>& records, bool mergesByName,
              TextApplyResult& result) {
    ImportNames names;
    for (const ImportRecord& record : records) {
        if (mergesByName && record.name.empty()) {
            result.notImported.add(record.line);
            continue;
        }
        const std::string category = Module1::ensureCategory(record.category, false);
        if (overLimits(record)) {
            result.notImported.add(record.line);
            continue;
        }
        if (mergesByName) {
            const int found = names.find(record.name);
            if (found >= 0) {
                const auto i = static_cast<size_t>(found);
                if (std::fabs(fw::val(record.updateTime)) >
                    std::fabs(fw::val(Store::serviceUpdateTimes.at(i)))) {
                    overwrite(i, record, category);
                    names.set(record.name, found);
                    Store::ServiceChangeList.push_back(serviceChangeLine(
                        "Service updated: ", category, record.name, record.updateTime));
                    ++result.updated;
                }
                continue;
            }
        }
        const std::string name =
            mergesByName ? record.name
                         : names.freeName(record.name.empty() ? "Service Name " : record.name);
        append(record, name, category);
        names.set(name, static_cast<int>(Store::serviceNames.size() - 1));
        Store::ServiceChangeList.push_back(
            serviceChangeLine("Service added: ", category, name, record.updateTime));
        ++result.added;
    }
}

}  // namespace

std::string serviceChangeLine(const char* head, const std::string& category,
                              const std::string& name, const std::string& updateTime) {
    std::string line(head);
    line.append(category).append(" / ").append(name).append(" (");
    line.append(Portable::changeTimeText(std::fabs(fw::val(updateTime)))).append(")");
    return line;
}

TextApplyResult applyTextImport(const std::vector<ImportRecord>& records, bool mergesByName) {
    TextApplyResult result;
    const Store::StoreSnapshot before = Store::StoreSnapshot::take();
    try {
        applyAll(records, mergesByName, result);
    } catch (...) {
        before.restore();
        throw;
    }
    return result;
}

}  // namespace Transfer
