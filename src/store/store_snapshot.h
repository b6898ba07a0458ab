// A copy of the service store, the category list and the change lines,
// taken before a merge or an import changes them, so that a failure part way
// can put everything back as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Store {

class StoreSnapshot {
public:
    // Copies the eleven service arrays, categoryList and ServiceChangeList.
    static StoreSnapshot take();
    // Puts the copied arrays back in place of the current ones.
    void restore() const;

private:
    std::vector<std::string> names, types, usernames, passwords, notes, categories,
        subCategories, webAddresses, updateTimes, lastUseTimes, categoryList,
        changeList;
    std::vector<int32_t> useCounts;
};

}  // namespace Store
