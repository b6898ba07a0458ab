#include "store/pref_dict.h"

#include <cstdint>
#include <vector>

#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/name_value_text.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "util/guard.h"

namespace CommonModule {
namespace {

// The progress bar is touched at most this often, in ticks.
constexpr int64_t kProgressInterval = 15;

}  // namespace

void loadMasterNameValuePairs(const std::string& text) {
    Guarded("CommonModule.loadMasterNameValuePairs", [&] {
        Store::StoreControls& controls = Store::storeControls();
        const int64_t startMicroseconds = fw::microseconds();
        int64_t deadline = fw::ticks() + kProgressInterval;
        controls.setLoginStatusText("Status: Loading data...");

        const std::vector<std::string> records = fw::splitFields(text, fw::CR);
        const auto count = static_cast<int64_t>(records.size());
        for (int64_t i = 1; i <= count; ++i) {
            if (auto record = Store::splitRecord(records[i - 1])) {
                Store::prefDict.set(record->key, std::move(record->value));
            }
            if (fw::ticks() > deadline && controls.loginWindowVisible()) {
                deadline = fw::ticks() + kProgressInterval;
                controls.setLoginProgressValue(static_cast<int>(i * 100 / count));
            }
            fw::yieldToEventLoop();
        }
        controls.setLoginProgressValue(controls.loginProgressMaximum());

        const double elapsedMilliseconds = (fw::microseconds() - startMicroseconds) / 1000.0;
        controls.writeMonitorMessage(false,
                                     "Total time: " + fw::formatHash(elapsedMilliseconds) + "mS");
    });
}

std::string getPrefValue(const std::string& key, std::string& rest) {
    return Guarded("CommonModule.getPrefValue", [&] {
        if (Store::readPrefsSequentially) return getSequentialPrefValue(key, rest);
        if (const std::string* value = Store::prefDict.find(key)) return *value;
        Store::prefKeyMissing = true;
        return std::string();
    });
}

std::string getPrefValue(const std::string& key) {
    std::string noText;
    return getPrefValue(key, noText);
}

bool hasPrefValue(const std::string& key) {
    return Store::prefDict.hasKey(key);
}

}  // namespace CommonModule
