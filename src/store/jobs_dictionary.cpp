/*
 * Parses CR-separated records into the job dictionary and reads single values back out of it. A
 * load discards the earlier dictionary whole before it parses, so lookups see the latest text
 * only.
 */
#include "store/jobs_dictionary.h"

#include <string_view>

#include "store/name_value_text.h"
#include "store/store_state.h"
#include "util/guard.h"

namespace CommonModule {

void loadIENameValuePairs(const std::string& text) {
    Guarded("CommonModule.loadIENameValuePairs", [&] {
        fw::TextDictionary& dictionary = Store::iePrefDict.emplace();
        size_t start = 0;
        // The bound includes text.size(), so a text ending in CR gives one last empty line, which
        // yields no record.
        while (start <= text.size()) {
            size_t end = text.find('\r', start);
            if (end == std::string::npos) end = text.size();
            if (auto record =
                    Store::splitRecord(std::string_view(text).substr(start, end - start))) {
                dictionary.set(record->key, record->value);
            }
            start = end + 1;
        }
    });
}

}  // namespace CommonModule

namespace Store {

std::string getIEPrefValue(const std::string& key) {
    return Guarded("MainWindow.getIEPrefValue", [&] {
        if (!iePrefDict) return std::string();
        // Copied out, so the result outlives a later load that replaces the dictionary.
        if (const std::string_view* value = iePrefDict->find(key)) return std::string(*value);
        prefKeyMissing = true;
        return std::string();
    });
}

}  // namespace Store
