#include "transfer/import/import_names.h"

#include "store/service_store.h"

namespace Transfer {

ImportNames::ImportNames() : index_(Module1::buildServiceNameIndex()) {}

int ImportNames::find(const std::string& name) const {
    const int* found = index_.find(name);
    return found ? *found : -1;
}

std::string ImportNames::freeName(const std::string& name) const {
    if (!index_.hasKey(name)) return name;
    for (int64_t counter = 1;; ++counter) {
        std::string candidate = name + std::to_string(counter);
        if (!index_.hasKey(candidate)) return candidate;
    }
}

void ImportNames::set(const std::string& name, int index) {
    index_.set(name, index);
}

}  // namespace Transfer
