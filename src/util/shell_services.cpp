/*
 * Holds one table of callbacks and forwards each request to its entry, doing nothing where that
 * entry is empty.
 */
#include "util/shell_services.h"

#include <utility>

namespace Shell {
namespace {

// Built on first use, so a caller running during static initialisation still finds it constructed.
Services& services() {
    static Services connected;
    return connected;
}

}  // namespace

// Replaces the whole table: an entry left empty turns that request off.
void connectServices(Services connected) {
    services() = std::move(connected);
}

void quitProgram() {
    if (services().quitProgram) services().quitProgram();
}

void shutdownProgram() {
    if (services().shutdownProgram) services().shutdownProgram();
}

void openDocument(const fw::FolderItem& file) {
    if (services().openDocument) services().openDocument(file);
}

void releaseSingleInstanceLock() {
    if (services().releaseSingleInstanceLock) services().releaseSingleInstanceLock();
}

void showAboutBox() {
    if (services().showAboutBox) services().showAboutBox();
}

}  // namespace Shell
