#include "store/pref_dict.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "framework/clock.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "store/load_helpers.h"
#include "store/name_value_text.h"
#include "store/record_scan.h"
#include "store/store_controls.h"
#include "store/store_state.h"
#include "util/guard.h"

namespace CommonModule {
namespace {

// The progress bar is touched at most this often, in ticks.
constexpr int64_t kProgressInterval = 15;

// Room for the records of text, reserved up front. A large text is not
// counted through (that is a pass over every byte before the real one):
// the returns in its first and last stretch are counted and scaled to its
// size, which fits a data file's even records and gives little to the outer
// text, a few records and one long vault block.
size_t expectedRecords(std::string_view text) {
    constexpr size_t kStretch = 64 * 1024;
    if (text.size() <= 4 * kStretch) return static_cast<size_t>(Store::lineCount(text));
    const int64_t sampled = Store::lineCount(text.substr(0, kStretch)) +
                            Store::lineCount(text.substr(text.size() - kStretch)) - 2;
    const double perByte = static_cast<double>(sampled) / (2 * kStretch);
    return static_cast<size_t>(perByte * static_cast<double>(text.size()) * 1.125) + 16;
}

}  // namespace

void loadMasterNameValuePairs(std::string text) {
    Guarded("CommonModule.loadMasterNameValuePairs", [&] {
        Store::StoreControls& controls = Store::storeControls();
        const int64_t startMicroseconds = fw::microseconds();
        // A text's records come far faster than the clock moves: asked for
        // every record, it cost a sixth of a 10,000-service login.
        Store::ProgressThrottle progress(kProgressInterval,
                                         Store::ProgressThrottle::FirstDue::AfterInterval);
        controls.setLoginStatusText("Status: Loading data...");

        // The dictionary keeps the text, and the records' values are views
        // into it: no value is copied. They go in deferred, and the
        // dictionary places them all in one pass at its next use.
        const std::string_view whole = Store::prefDict.take(std::move(text));
        Store::prefDict.reserve(Store::prefDict.count() + expectedRecords(whole));
        // The pieces between returns, the last one after the last return
        // (empty when the text ends with one). Their count is needed only
        // for the progress bar, which a load of less than a quarter second
        // never shows: it is counted when first needed.
        int64_t count = 0;
        size_t begin = 0;
        for (int64_t i = 1;; ++i) {
            // The record's end and its key's in one scan.
            const Store::RecordBounds bounds = Store::scanRecord(whole, begin);
            const size_t end = bounds.end;
            if (const auto record = Store::recordAt(whole, begin, bounds)) {
                Store::prefDict.setDeferred(fw::TextDictionary::prepare(record->key),
                                            record->value);
            }
            begin = end + 1;
            // The window is asked first: a hidden one needs no clock reading.
            if (controls.loginWindowVisible() && progress.due()) {
                if (count == 0) count = Store::lineCount(whole);
                controls.setLoginProgressValue(static_cast<int>(i * 100 / count));
            }
            fw::yieldToEventLoop();
            if (end == whole.size()) break;
        }
        controls.setLoginProgressValue(controls.loginProgressMaximum());

        const double elapsedMilliseconds = (fw::microseconds() - startMicroseconds) / 1000.0;
        controls.writeMonitorMessage(false,
                                     "Total time: " + fw::formatCount(elapsedMilliseconds) + "mS");
    });
}

std::string getPrefValue(const std::string& key, std::string& rest) {
    return Guarded("CommonModule.getPrefValue", [&] {
        if (Store::readPrefsSequentially) return getSequentialPrefValue(key, rest);
        if (const std::string_view* value = Store::prefDict.find(key)) return std::string(*value);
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
        if (const std::string_view* value = Store::prefDict.find(key)) return std::string(*value);
        Store::prefKeyMissing = true;
        return std::string();
    });
}

bool hasPrefValue(const std::string& key) {
    return Store::prefDict.hasKey(key);
}

}  // namespace CommonModule
