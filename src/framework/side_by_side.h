// Two pieces of work that share nothing, run at once: one on a second
// thread, the other on the caller's. For the heavy in-memory steps of a
// merge of two stores, each of which touches only its own store; neither may
// yield to the event loop or show anything, since only the caller's thread
// may.
#pragma once

#include <exception>
#include <thread>
#include <utility>

namespace fw {

// Runs beside on a second thread and here on this one, and returns once both
// are done; an exception from either is thrown here (beside's when both
// throw).
template <class Beside, class Here>
void runSideBySide(Beside&& beside, Here&& here) {
    std::exception_ptr besideError;
    std::thread thread([&] {
        try {
            beside();
        } catch (...) {
            besideError = std::current_exception();
        }
    });
    try {
        here();
    } catch (...) {
        thread.join();
        if (besideError) std::rethrow_exception(besideError);
        throw;
    }
    thread.join();
    if (besideError) std::rethrow_exception(besideError);
}

}  // namespace fw
