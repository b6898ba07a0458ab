/*
 * Answers questions about the process from live system sources and counts running activities. An
 * activity is a shared token whose constructor raises a file-wide counter and whose destructor
 * lowers it, so it ends when the last owner lets go.
 */
#include "platform/process_info.h"

#include <unistd.h>

#include <fstream>
#include <thread>
#include <utility>

#include "platform/system_information.h"

namespace platform {

namespace {
int activities = 0;
}

NSProcessInfoToken::NSProcessInfoToken(uint64_t options, std::string reason)
    : options_(options), reason_(std::move(reason)) {
    ++activities;
}

NSProcessInfoToken::~NSProcessInfoToken() {
    --activities;
}

int NSProcessInfoToken::activeCount() {
    return activities;
}

std::shared_ptr<NSProcessInfo> NSProcessInfo::processInfo() {
    return std::make_shared<NSProcessInfo>();
}

std::string NSProcessInfo::operatingSystemVersionString() const {
    return osVersionString();
}

std::string NSProcessInfo::processName() const {
    // The kernel keeps at most 15 characters here, so a longer name arrives cut.
    std::ifstream comm("/proc/self/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

int32_t NSProcessInfo::processorCount() const {
    // hardware_concurrency may give 0 when the count is unknown.
    return static_cast<int32_t>(std::thread::hardware_concurrency());
}

std::shared_ptr<NSProcessInfoToken> NSProcessInfo::beginActivityWithOptions(
    uint64_t options, const std::string& reason) {
    return std::make_shared<NSProcessInfoToken>(options, reason);
}

}  // namespace platform
