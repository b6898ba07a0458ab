#include "store/pref_dict.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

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
// Lines split ahead of the one being stored.
constexpr int64_t kLinesAhead = 8;

}  // namespace

void loadMasterNameValuePairs(const std::string& text) {
    Guarded("CommonModule.loadMasterNameValuePairs", [&] {
        Store::StoreControls& controls = Store::storeControls();
        const int64_t startMicroseconds = fw::microseconds();
        int64_t deadline = fw::ticks() + kProgressInterval;
        controls.setLoginStatusText("Status: Loading data...");

        // The records are read in place: only the values the dictionary keeps
        // are copied. A few lines are split ahead of the one being stored, so
        // that the dictionary positions of their keys are fetched meanwhile.
        const std::string_view whole(text);
        const int64_t count = Store::lineCount(whole);
        // Room for the records up front; the guess is held to what the text's
        // size allows, so that a text of empty lines reserves little.
        Store::prefDict.reserve(Store::prefDict.count() +
                                std::min<size_t>(count, whole.size() / 32 + 1));
        struct Line {
            std::optional<Store::NameValueView> record;
            fw::TextDictionary::PreparedKey key;
        };
        std::array<Line, kLinesAhead> ahead;
        size_t aheadBegin = 0;
        int64_t split = 0;
        auto splitNext = [&] {
            size_t end = whole.find('\r', aheadBegin);
            if (end == std::string_view::npos) end = whole.size();
            Line& line = ahead[split % kLinesAhead];
            line.record = Store::splitRecordView(whole.substr(aheadBegin, end - aheadBegin));
            if (line.record) {
                line.key = fw::TextDictionary::prepare(line.record->key);
                Store::prefDict.prefetch(line.key);
            }
            aheadBegin = end + 1;
            ++split;
        };
        for (int64_t i = 1; i <= count; ++i) {
            while (split < std::min<int64_t>(count, i - 1 + kLinesAhead))
                splitNext();
            const Line& line = ahead[(i - 1) % kLinesAhead];
            if (line.record) Store::prefDict.set(line.key, std::string(line.record->value));
            // The window is asked first: a hidden one needs no clock reading.
            if (controls.loginWindowVisible() && fw::ticks() > deadline) {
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

std::string getPrefValue(const fw::TextDictionary::PreparedKey& key) {
    return Guarded("CommonModule.getPrefValue", [&] {
        if (Store::readPrefsSequentially) {
            std::string noText;
            return getSequentialPrefValue(std::string(key.text), noText);
        }
        if (const std::string* value = Store::prefDict.find(key)) return *value;
        Store::prefKeyMissing = true;
        return std::string();
    });
}

bool hasPrefValue(const std::string& key) {
    return Store::prefDict.hasKey(key);
}

}  // namespace CommonModule
