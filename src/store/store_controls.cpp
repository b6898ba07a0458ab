/*
 * Holds the current controls pointer and falls back to one do-nothing default object.
 */
#include "store/store_controls.h"

namespace Store {
namespace {

StoreControls& defaultControls() {
    static StoreControls none;
    return none;
}

StoreControls* current = nullptr;

}  // namespace

StoreControls& storeControls() { return current ? *current : defaultControls(); }

// Keep the returned pointer to restore the former controls later.
StoreControls* setStoreControls(StoreControls* replacement) {
    StoreControls* previous = current;
    current = replacement;
    return previous;
}

}  // namespace Store
