/*
 * Edits the store's per-service arrays in place and answers questions about them. Category and
 * subcategory work walks the services in store order, while work that starts from a name goes
 * through the sorted name order. A function that writes category or subcategory values takes one
 * stamp at its start and puts it on each service it touches. Nothing here redraws a list or writes
 * the data file.
 */
#include "organiser/organiser_changes.h"

#include <algorithm>

#include "framework/clock.h"
#include "framework/date.h"
#include "framework/event_loop.h"
#include "framework/text.h"
#include "organiser/organiser_lists.h"
#include "store/distribution_job_table.h"
#include "store/service_name_order.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "util/date_texts.h"

namespace Organiser {

namespace {

// The length of the names array bounds the store walks below, so the category, subcategory and
// update time arrays have to be at least as long.
size_t storeSize() {
    return Store::serviceNames.size();
}

}  // namespace

// The cast to int64_t cuts off the fraction, so 1000.7 seconds are formatted as 1000.
std::string updateStamp() {
    return fw::formatHash(static_cast<double>(static_cast<int64_t>(fw::totalSeconds())));
}

// Folds and sorts the dropped names, then finds them in a single forward pass over the name order,
// each search starting where the one before ended. Only the arrays of the services found are
// written.
int applyDrop(const std::string& dragText, const DropValues& values) {
    // The names are looked up in the store's name order, sorted already, and
    // one drop time serves the whole drop.
    const Store::ServiceNameOrder& names = Store::serviceNameOrder();
    const auto keyBefore = [&](int index, const std::string& key) {
        return names.folded[static_cast<size_t>(index)] < key;
    };
    const std::string stamp = updateStamp();
    const bool category = values.target == DropValues::Target::Category;
    const bool keepsSubcategory = category && fw::equalsCI(values.category, "Bookmark");
    // The names sorted too, so that each is looked for from where the one
    // before it was found, close by, instead of over the whole order.
    std::vector<std::string> keys;
    for (const std::string& piece : fw::splitFields(dragText, "\t"))
        if (!piece.empty()) keys.push_back(fw::foldCase(piece));
    std::sort(keys.begin(), keys.end());
    using Place = std::vector<int>::const_iterator;
    const Place last = names.order.end();
    // The first place from `from` on whose name is not before key: steps
    // that double while they stay before it, then a binary search in the
    // last step.
    const auto lowerBoundFrom = [&](Place from, const std::string& key) {
        // With the names a to j and the key f, the start goes from place 0 to 1 and then 3, while
        // the step grows to 4. Place 6 holds g, which is not before f, so the binary search covers
        // places 3 to 6 and finds f at 5.
        size_t step = 1;
        // The distance test comes first: it keeps from[step - 1] inside the order and also covers
        // an empty one.
        while (static_cast<size_t>(last - from) > step && keyBefore(from[step - 1], key)) {
            from += static_cast<std::ptrdiff_t>(step);
            step *= 2;
        }
        const Place bound = static_cast<size_t>(last - from) > step
                                ? from + static_cast<std::ptrdiff_t>(step)
                                : last;
        return std::lower_bound(from, bound, key, keyBefore);
    };
    int moved = 0;
    Place from = names.order.begin();
    for (const std::string& key : keys) {
        const auto first = lowerBoundFrom(from, key);
        // Set even when the name is missing, since the later keys are not smaller. It stays at the
        // start of the run, not past it, so that a repeated key finds its run again.
        from = first;
        if (first == last || names.folded[static_cast<size_t>(*first)] != key) continue;
        // The name's run ends where another name starts.
        const int run = names.nameStart[static_cast<size_t>(*first)];
        auto end = first + 1;
        while (end != last && names.nameStart[static_cast<size_t>(*end)] == run)
            ++end;
        // The last live service of the name (the order keeps store order
        // among equal names); a name only a tombstone holds stays deleted.
        auto at = end;
        // Here at stands one past the candidate, so reaching first means that no service of the
        // run is live. In a run of services 4, 9 and 12 where 12 is a tombstone, it stops just
        // past 9, and 9 is the one moved.
        while (at != first && !Module1::isLiveService(*(at - 1)))
            --at;
        if (at == first) continue;
        const auto i = static_cast<size_t>(*(at - 1));
        if (category) {
            Store::serviceCategories[i] = values.category;
            if (!keepsSubcategory) Store::serviceSubCategories[i].clear();
        } else {
            Store::serviceSubCategories[i] = values.subcategory;
        }
        Store::serviceUpdateTimes[i] = stamp;
        ++moved;
    }
    // One batch: a yield per name would cost more than the lookups.
    fw::yieldToEventLoop();
    return moved;
}

bool categoryListed(const std::string& name) {
    for (const std::string& entry : Store::categoryList)
        if (fw::equalsCI(entry, name)) return true;
    return false;
}

// Tombstones count too, as there is no live check like the one in collectSubcategories. An empty
// name matches services without a subcategory.
bool firstLevelExists(const std::string& category, const std::string& name) {
    for (size_t i = 0; i < storeSize(); ++i) {
        if (fw::equalsCI(Store::serviceCategories[i], category) &&
            fw::equalsCI(subcategoryLevels(Store::serviceSubCategories[i]).first, name))
            return true;
    }
    return false;
}

bool secondLevelExists(const std::string& category, const std::string& firstLevel,
                       const std::string& name) {
    for (size_t i = 0; i < storeSize(); ++i) {
        if (!fw::equalsCI(Store::serviceCategories[i], category)) continue;
        const auto [first, second] = subcategoryLevels(Store::serviceSubCategories[i]);
        if (fw::equalsCI(first, firstLevel) && fw::equalsCI(second, name)) return true;
    }
    return false;
}

// Changes the list entry first and the services after it, so that an unlisted name returns before
// any service is touched. Tombstones of the category are renamed along with the live services.
bool renameCategory(const std::string& old, const std::string& newName, bool merge) {
    const std::string stamp = updateStamp();
    bool listed = false;
    for (size_t k = 0; k < Store::categoryList.size(); ++k) {
        if (!fw::equalsCI(Store::categoryList[k], old)) continue;
        if (merge) {
            Store::categoryList.erase(Store::categoryList.begin() + static_cast<ptrdiff_t>(k));
        } else {
            Store::categoryList[k] = newName;
        }
        listed = true;
        // Only the first match is handled. After an erase the next entry has moved to place k, so
        // going on would skip it.
        break;
    }
    if (!listed) return false;
    for (size_t i = 0; i < storeSize(); ++i) {
        if (!fw::equalsCI(Store::serviceCategories[i], old)) continue;
        Store::serviceCategories[i] = newName;
        Store::serviceUpdateTimes[i] = stamp;
    }
    return true;
}

void renameJobCategory(const std::string& old, const std::string& newName) {
    // TABs around both the entry and the list make only whole entries match, the first and last
    // included. Renaming Work to Job in "Mail, TAB, Work" finds the entry at 5, and cutting the
    // outer TABs off again leaves "Mail, TAB, Job". Work does not match inside Worksheet.
    const std::string from = "\t" + old + "\t";
    for (std::string& categories : Distribution::ImportExportCategories) {
        fw::yieldToEventLoop();
        const std::string listed = "\t" + categories + "\t";
        // The length found in the list is used below instead of the length of from, because texts
        // equal but for letter case can differ in bytes.
        size_t matched = 0;
        const size_t at = fw::findCI(listed, from, 0, &matched);
        if (at == std::string::npos) continue;
        const std::string renamed =
            listed.substr(0, at) + "\t" + newName + "\t" + listed.substr(at + matched);
        categories = renamed.substr(1, renamed.size() - 2);
    }
}

void renameFirstLevel(const std::string& category, const std::string& old,
                      const std::string& newName) {
    const std::string stamp = updateStamp();
    for (size_t i = 0; i < storeSize(); ++i) {
        if (!fw::equalsCI(Store::serviceCategories[i], category)) continue;
        const auto [first, second] = subcategoryLevels(Store::serviceSubCategories[i]);
        if (!fw::equalsCI(first, old)) continue;
        // Renaming a to x turns "a/b" into "x/b" and a plain "a" into "x", with no "/" left at the
        // end. Both levels are copies, so overwriting the stored value does not disturb them.
        Store::serviceSubCategories[i] = second.empty() ? newName : newName + "/" + second;
        Store::serviceUpdateTimes[i] = stamp;
    }
}

void renameSecondLevel(const std::string& category, const std::string& firstLevel,
                       const std::string& old, const std::string& newName) {
    const std::string stamp = updateStamp();
    for (size_t i = 0; i < storeSize(); ++i) {
        if (!fw::equalsCI(Store::serviceCategories[i], category)) continue;
        const auto [first, second] = subcategoryLevels(Store::serviceSubCategories[i]);
        if (!fw::equalsCI(first, firstLevel) || !fw::equalsCI(second, old)) continue;
        // The first level is written as the caller spelled it, so "work/a" becomes "Work/b" when
        // firstLevel is "Work".
        Store::serviceSubCategories[i] = firstLevel + "/" + newName;
        Store::serviceUpdateTimes[i] = stamp;
    }
}

// Takes the first live service of a name, where applyDrop takes the last.
int liveServiceNamed(const std::string& name) {
    // Looked up in the name order, where the services of one name stand
    // together in store order.
    const Store::ServiceNameOrder& names = Store::serviceNameOrder();
    // The key must be folded in the same way as the names in the order, or the binary search would
    // miss it.
    const std::string key = fw::foldCase(name);
    auto at = std::lower_bound(names.order.begin(), names.order.end(), key,
                               [&](int index, const std::string& k) {
                                   return names.folded[static_cast<size_t>(index)] < k;
                               });
    for (; at != names.order.end() && names.folded[static_cast<size_t>(*at)] == key; ++at)
        if (Module1::isLiveService(*at)) return *at;
    return -1;
}

// The index must be a real one, so callers handle the -1 of liveServiceNamed first. Without a
// subcategory the text ends in "/", as in "Mail/".
std::string categoryDetailText(int index) {
    const auto i = static_cast<size_t>(index);
    return Store::serviceCategories[i] + "/" + Store::serviceSubCategories[i];
}

std::string linkDetailText(const std::string& address) {
    if (fw::startsWithCI(address, "http://") || fw::startsWithCI(address, "https://"))
        return address;
    if (address.empty()) return "";
    return "http://" + address;
}

std::string lastUseDetailText(const std::string& lastUse) {
    const double seconds = fw::val(lastUse);
    // Text that reads as zero counts as no use and gets no date.
    if (seconds == 0) return "-";
    const fw::Date date = fw::Date::fromTotalSeconds(seconds);
    return Module1::longDateText(&date);
}

}  // namespace Organiser
