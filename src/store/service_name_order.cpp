#include "store/service_name_order.h"

#include <algorithm>
#include <numeric>

#include "framework/text.h"
#include "store/store_state.h"

namespace Store {

namespace {

struct Cache {
    ServiceNameOrder order;
    // The names the order was made for: comparing them costs far less than
    // folding and sorting them again, and no writer of the store has to
    // report its changes.
    std::vector<std::string> names;
};

}  // namespace

const ServiceNameOrder& serviceNameOrder() {
    static Cache cache;
    if (cache.names == serviceNames) return cache.order;
    cache.names = serviceNames;
    ServiceNameOrder& made = cache.order;
    ++made.generation;
    made.folded.clear();
    made.folded.reserve(serviceNames.size());
    for (const std::string& name : serviceNames)
        made.folded.push_back(fw::foldCase(name));
    made.order.resize(serviceNames.size());
    std::iota(made.order.begin(), made.order.end(), 0);
    std::stable_sort(made.order.begin(), made.order.end(), [&](int a, int b) {
        return made.folded[static_cast<size_t>(a)] < made.folded[static_cast<size_t>(b)];
    });
    made.nameStart.resize(serviceNames.size());
    for (size_t place = 0; place < made.order.size(); ++place) {
        const auto i = static_cast<size_t>(made.order[place]);
        const bool same =
            place > 0 && made.folded[i] == made.folded[static_cast<size_t>(made.order[place - 1])];
        made.nameStart[i] = same ? made.nameStart[static_cast<size_t>(made.order[place - 1])]
                                 : static_cast<int>(place);
    }
    return made;
}

}  // namespace Store
