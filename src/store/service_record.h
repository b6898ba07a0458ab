// The record of one service: the same eleven fields as the columns of the
// service store, for code that passes a whole service around.
#pragma once

#include <cstdint>
#include <string>

struct ServiceRecordClass {
    std::string ServiceName;
    std::string ServiceCategory;
    std::string ServiceLastUseTime;
    std::string ServiceNotes;
    std::string ServicePassword;
    std::string ServiceSubCategory;
    std::string ServiceType;
    std::string ServiceUpdateTime;
    int32_t ServiceUseCount = 0;
    std::string ServiceUsername;
    std::string ServiceWebAddress;
};
