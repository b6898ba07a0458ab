// Every service index in the order of its name, ignoring letter case, ties
// by index, with each name's folded text. The pickers and the organiser
// list services in this order: walking it in step with their filter gives
// the sorted rows without folding or sorting the names again at every
// rebuild. It is worked out again whenever a name changed since.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Store {

struct ServiceNameOrder {
    // Store indices, sorted.
    std::vector<int> order;
    // The folded name of each store index.
    std::vector<std::string> folded;
    // For each store index, the place in order of the first index of its
    // folded name: two indices share a name exactly when these are equal,
    // so a walk of the order finds its runs of one name by comparing these.
    std::vector<int> nameStart;
    // Counts the orders worked out so far, this one included: while it
    // stays what a caller noted, the names are those of that time.
    uint64_t generation = 0;
};

// The order for the current serviceNames.
const ServiceNameOrder& serviceNameOrder();

}  // namespace Store
