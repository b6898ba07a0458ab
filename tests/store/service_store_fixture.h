// Clean program-wide store state for each test of the service store and the
// category list, and short ways to fill the store and prefDict.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "framework/clock.h"
#include "store/category_list.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/store_state.h"

namespace storetest {

class StoreStateTest : public ::testing::Test {
protected:
    StoreStateTest() : clockInForce_(clock_) { reset(); }
    ~StoreStateTest() override { reset(); }

    static void reset() {
        Module1::clearServiceStore();
        Store::categoryList.clear();
        Store::prefDict.clear();
        Store::prefKeyMissing = false;
        Store::readPrefsSequentially = false;
        Store::categoryRowSelected = false;
        Store::lastSelectedCategory = "All";
        Store::lastSelectedService.clear();
    }

    // A live login service unless the fields say otherwise.
    static void addService(const std::string& name, const std::string& category,
                           const std::map<std::string, std::string>& fields = {}) {
        auto field = [&](const char* key, const char* fallback) {
            auto found = fields.find(key);
            return found == fields.end() ? std::string(fallback) : found->second;
        };
        ServiceRecordClass service;
        service.ServiceName = name;
        service.ServiceCategory = category;
        service.ServiceUsername = field("user", "me");
        service.ServicePassword = field("password", "secret");
        service.ServiceWebAddress = field("web", "");
        service.ServiceNotes = field("notes", "");
        service.ServiceUpdateTime = field("updated", "3786825600");
        service.ServiceLastUseTime = "0";
        Module1::appendService(service);
    }

    // The records of service number n in prefDict: key prefix to value.
    static void putItem(int n, const std::map<std::string, std::string>& records) {
        for (const auto& [prefix, value] : records) {
            Store::prefDict.set(prefix + std::to_string(n) + "x", value);
        }
    }

    // A loadable item: name, user name and password, and an update time.
    static void putLoadable(int n, const std::string& name, const std::string& updated = "100",
                            const std::string& category = "Work") {
        putItem(n, {{"xServiceName", name},
                    {"xServiceUsername", "user" + std::to_string(n)},
                    {"xServicePassword", "pw" + std::to_string(n)},
                    {"xServiceCategoryArray", category},
                    {"xServiceUpdateTimeArray", updated}});
    }

    static constexpr double kNow = 3786825600.0;  // 2024-01-01 UTC
    fw::TestClock clock_{kNow};

private:
    fw::ScopedClock clockInForce_;
};

}  // namespace storetest
