// The services the benchmarks fill their stores with: the same kind of
// service, numbered, in 200 categories.
#pragma once

#include <cstdint>
#include <string>

#include "store/category_list.h"
#include "store/service_record.h"
#include "store/service_store.h"

namespace bench {

// Service number i with its password and update time: an e-mail user name,
// two lines of notes, a web address, one of 200 categories, a subcategory on
// two in three.
inline ServiceRecordClass benchService(int64_t i, const std::string& password, int64_t updateTime) {
    const std::string n = std::to_string(i);
    ServiceRecordClass s;
    s.ServiceName = "Online Account " + n + " Portal";
    s.ServiceType = "Username/Password";
    s.ServiceUsername = "firstname.lastname" + n + "@example-mail.org";
    s.ServicePassword = password;
    s.ServiceNotes = "Customer number " + n + "\tSupport line +44 20 7946 0" + n;
    s.ServiceCategory = "Client " + std::to_string(i % 200) + " Accounts";
    s.ServiceSubCategory = i % 3 ? "Personal/Main" : "";
    s.ServiceWebAddress = "https://www.service" + n + ".example.com/account/login";
    s.ServiceUpdateTime = std::to_string(updateTime);
    s.ServiceUseCount = static_cast<int32_t>(i % 500);
    s.ServiceLastUseTime = std::to_string(3786825600 - i);
    return s;
}

// The update time of service i on one side of a merge: a shared service is
// updated later on the other side, earlier, or at the same time, by its
// number.
inline int64_t mergeSideTime(int64_t i, bool otherSide) {
    int64_t time = 3786825600 - i * 60;
    if (otherSide && i % 3 == 0) time += 30;
    if (otherSide && i % 3 == 1) time -= 30;
    return time;
}

// Services first..last in the store; the file's side is updated later,
// earlier or at the same time, by the service's number.
inline void fillMergeStore(int64_t first, int64_t last, bool fileSide) {
    Module1::clearServiceStore();
    for (int64_t i = first; i <= last; ++i) {
        const ServiceRecordClass s =
            benchService(i, (fileSide ? "File" : "Mine") + std::to_string(i * 7919 % 100000),
                         mergeSideTime(i, fileSide));
        Module1::appendService(s);
        // The category list names every service's category, as after a
        // load of the account.
        Module1::ensureCategory(s.ServiceCategory, false);
    }
}

}  // namespace bench
