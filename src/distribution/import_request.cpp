/*
 * Works out the address a web import asks for and prepares the main window's socket, flag and
 * time-out for the request.
 */
#include "distribution/import_request.h"

#include "distribution/distribution_state.h"
#include "framework/text.h"
#include "mainwindow/main_window.h"

namespace Distribution {

std::string webAddressUrl(const std::string& location) {
    const std::string rest = location.size() > 7 ? location.substr(7) : std::string();
    if (fw::startsWithCI(rest, "http://") || fw::startsWithCI(rest, "https://")) return rest;
    return "http://" + rest;
}

void openImportRequest(MainWindow& main) {
    main.ImportHTTPSocket.setMaxBodyBytes(kMaxImportBodyBytes);
    RequestPending = true;
    main.ImportTimeoutTimer.setMode(fw::Timer::Mode::Single);
}

}  // namespace Distribution
