/*
 * Works out where a window goes so that it lies on a screen, changing its position but never its
 * size. Empty areas are dropped first. A window never placed is then centred on the first area
 * left, one that already lies inside an area stays put, and one that does not moves into the area
 * it overlaps most.
 */
#include <algorithm>

#include "framework/screen.h"

namespace fw {
namespace {

bool isEmpty(const ScreenArea& a) {
    return a.width <= 0 || a.height <= 0;
}

bool holds(const ScreenArea& area, const ScreenArea& frame) {
    return frame.left >= area.left && frame.top >= area.top &&
           frame.left + frame.width <= area.left + area.width &&
           frame.top + frame.height <= area.top + area.height;
}

long long overlap(const ScreenArea& a, const ScreenArea& b) {
    const long long w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
    const long long h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
    return w > 0 && h > 0 ? w * h : 0;
}

// The start of a span of length size inside [start, start + room): pulled
// back from the far edge, then onto the near one.
int within(int at, int size, int start, int room) {
    // With room 1920 from 0, a span of 100 at 1900 is pulled back to 1820. A span of 2000 would
    // get -80, and the outer max puts it at 0.
    return std::max(start, std::min(at, start + room - size));
}

}  // namespace

ScreenArea placeWhollyOnScreen(const ScreenArea& frame, bool placed,
                               const std::vector<ScreenArea>& areas) {
    std::vector<ScreenArea> usable;
    for (const ScreenArea& a : areas)
        if (!isEmpty(a)) usable.push_back(a);
    if (usable.empty()) return frame;
    ScreenArea result = frame;
    if (!placed) {
        const ScreenArea& main = usable.front();
        result.left = main.left + (main.width - frame.width) / 2;
        result.top = main.top + (main.height - frame.height) / 2;
        result.left = within(result.left, frame.width, main.left, main.width);
        result.top = within(result.top, frame.height, main.top, main.height);
        return result;
    }
    for (const ScreenArea& a : usable)
        if (holds(a, frame)) return frame;
    const ScreenArea* best = &usable.front();
    long long most = 0;
    for (const ScreenArea& a : usable) {
        // Strictly greater, so a tie keeps the earlier area and a frame that overlaps none goes to
        // the first.
        if (const long long shared = overlap(a, frame); shared > most) {
            most = shared;
            best = &a;
        }
    }
    result.left = within(frame.left, frame.width, best->left, best->width);
    result.top = within(frame.top, frame.height, best->top, best->height);
    return result;
}

}  // namespace fw
