#include "store/store_snapshot.h"

#include "store/service_change_list.h"
#include "store/store_state.h"

namespace Store {

StoreSnapshot StoreSnapshot::take() {
    StoreSnapshot s;
    s.names = serviceNames;
    s.types = serviceTypes;
    s.usernames = serviceUsernames;
    s.passwords = servicePasswords;
    s.notes = serviceNotes;
    s.categories = serviceCategories;
    s.subCategories = serviceSubCategories;
    s.webAddresses = serviceWebAddresses;
    s.updateTimes = serviceUpdateTimes;
    s.useCounts = serviceUseCounts;
    s.lastUseTimes = serviceLastUseTimes;
    s.categoryList = Store::categoryList;
    s.changeList = ServiceChangeList;
    return s;
}

void StoreSnapshot::restore() const {
    serviceNames = names;
    serviceTypes = types;
    serviceUsernames = usernames;
    servicePasswords = passwords;
    serviceNotes = notes;
    serviceCategories = categories;
    serviceSubCategories = subCategories;
    serviceWebAddresses = webAddresses;
    serviceUpdateTimes = updateTimes;
    serviceUseCounts = useCounts;
    serviceLastUseTimes = lastUseTimes;
    Store::categoryList = categoryList;
    ServiceChangeList = changeList;
}

}  // namespace Store
