// The merge of the portable edition's own services (the running store,
// prefDict) with a desktop account's (the desktop store, the portable store
// just loaded), service by service by update time, so that both end with the
// newer version of every service, tombstones included, and each gains the
// live services only the other had. Memory only: no file is written here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "framework/text_dictionary.h"
#include "portable/change_lines.h"

namespace Portable {

// The numbers of change lines of each kind, in the summary's order.
struct MergeCounts {
    int32_t portableAdded = 0;
    int32_t portableUpdated = 0;
    int32_t portableDeleted = 0;
    int32_t desktopAdded = 0;
    int32_t desktopUpdated = 0;
    int32_t desktopDeleted = 0;
    int64_t total() const {
        return int64_t{portableAdded} + portableUpdated + portableDeleted + desktopAdded +
               desktopUpdated + desktopDeleted;
    }
};

// What the merge shows while it runs: the splash window's status line and
// bar, and the activity monitor's diagnostic lines (never shown).
class MergeDisplay {
public:
    virtual ~MergeDisplay() = default;
    virtual bool splashVisible() { return false; }
    virtual void setStatus(const std::string& /*text*/) {}
    virtual void setProgress(int /*value*/) {}
    // The closing wait for the splash's minimum time, then its hide.
    virtual void waitAndHideSplash() {}
    // A diagnostic line, head and detail joined; given in two parts so that
    // a display that keeps none builds none.
    virtual void diagnostic(std::string_view /*head*/, std::string_view /*detail*/ = {}) {}
};

// Merges desktop into running and running into desktop. Names match without
// regard to letter case, as the service store keeps one service per such
// name. ServiceChangeList is emptied first and gets one line per change.
// Every key it writes goes through the labelled setters ("13" for running,
// "15" for desktop), which report their own failures and let it go on; any
// other failure passes to the caller, leaving what was written so far.
MergeCounts mergeStores(fw::TextDictionary& running, fw::TextDictionary& desktop,
                        MergeDisplay& display);

// The labelled setters the merge writes through.
void setMasterValue(fw::TextDictionary& running, std::string_view key, std::string_view value);
void appendMasterValue(fw::TextDictionary& running, std::string_view key, std::string_view value);
void setPortableValue(fw::TextDictionary& desktop, std::string_view key, std::string_view value);
void appendPortableValue(fw::TextDictionary& desktop, std::string_view key, std::string_view value);

}  // namespace Portable
