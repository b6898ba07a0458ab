/*
 * Drives and observes an X display through one Xlib connection, which the constructor opens and
 * which every query, input event and capture shares. Window questions start from shownWindows,
 * which takes a fresh list from the server at each call; the waits repeat such questions through
 * pollFor until they hold or time runs out. Input goes out as XTest events, each gesture ending
 * with a sync and a short pause. The connection may fail to open, so connected() has to be true
 * before the other methods are used.
 */
#include "e2e/x_session.h"

#include <poll.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <sstream>
#include <thread>

// X11's headers come last: their macros clash with names in other headers.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kConnectBound = 30s;
// A pause between the events of one gesture, so that the program sees a
// press and its release as two moments, as a person makes them.
constexpr auto kGesturePause = 15ms;
// How long a geometry must stay the same to count as settled, and the time
// between two pictures of a window that must be the same.
constexpr auto kSettledFor = 150ms;
constexpr auto kPictureStep = 50ms;

// Counts the zero bits below a colour mask's lowest set bit, so that capture can bring a channel
// down to bit 0: 0xFF0000 gives 16, 0xFF gives 0. The test for a non-zero mask ends the loop for
// an empty mask, which gives 0.
int shiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// The program's windows come and go while the test asks about them: a
// question about a window just destroyed fails with BadWindow, which the
// caller sees as a failed call, instead of ending the test process.
int ignoreXError(Display*, XErrorEvent*) {
    return 0;
}

// A window property as X hands it over: Xlib's copy of it is freed with it.
// Xlib hands 32-bit items over as longs.
struct Property {
    // True when the request itself succeeded, even if the window has no such property: type and
    // count are then 0 and bytes is null. convertSelection needs the difference.
    bool read = false;
    Atom type = 0;
    int format = 0;
    // Counts items of format bits each, not bytes; the two agree only for format 8.
    unsigned long count = 0;
    std::unique_ptr<unsigned char, int (*)(void*)> bytes{nullptr, XFree};
};

// The length is in 32-bit units, whatever the property's format: 1024 asks for up to 4096 bytes. A
// property of another type than the one asked for comes back with its real type and a count of 0,
// so callers check count or type as well as bytes. With remove set, the server deletes the
// property once it has been read to its end.
Property readProperty(Display* display, Window window, Atom name, long length, Atom type,
                      bool remove = false) {
    Property property;
    unsigned long after = 0;
    unsigned char* bytes = nullptr;
    if (XGetWindowProperty(display, window, name, 0, length, remove ? True : False, type,
                           &property.type, &property.format, &property.count, &after,
                           &bytes) == Success) {
        property.read = true;
        property.bytes.reset(bytes);
    }
    return property;
}

// An atom the server does not know gives an empty text, which the callers take as no name.
std::string atomName(Display* display, Atom atom) {
    std::string text;
    if (char* name = XGetAtomName(display, atom)) {
        text = name;
        XFree(name);
    }
    return text;
}

}  // namespace

bool pollFor(const std::function<bool()>& holds, std::chrono::milliseconds timeout,
             std::chrono::milliseconds step) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The condition is asked before the clock, so it runs at least once even with a timeout of
        // zero, and what became true during the last sleep still counts. A slow condition can
        // carry the whole wait past the timeout, since nothing interrupts it.
        if (holds()) return true;
        if (Clock::now() > deadline) return false;
        std::this_thread::sleep_for(step);
    }
}

XSession::XSession(const std::string& display) {
    // The handler holds for the whole process, not for this connection alone. It is set before
    // connecting because Xlib's default handler would end the process at the first error.
    XSetErrorHandler(ignoreXError);
    const auto deadline = Clock::now() + kConnectBound;
    while (!display_ && Clock::now() < deadline) {
        display_ = XOpenDisplay(display.c_str());
        if (!display_) std::this_thread::sleep_for(50ms);
    }
    if (!display_) return;
    root_ = DefaultRootWindow(display_);
    // Never mapped, so shownWindows does not list it. It gives this client an identity for
    // selections: the owner in claimSelection, and in convertSelection the requestor on which the
    // answer is stored.
    selectionWindow_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
    // A key is tapped, never held: on a busy machine the server may take
    // longer between a press and its release than its repeat delay, and a
    // repeat would type a character twice.
    XAutoRepeatOff(display_);
    XSync(display_, False);
}

XSession::~XSession() {
    if (!display_) return;
    // Destroying the window also gives up any selection claimed with it.
    XDestroyWindow(display_, selectionWindow_);
    XCloseDisplay(display_);
}

bool XSession::claimSelection(const std::string& selection) {
    const Atom name = atom(selection.c_str());
    XSetSelectionOwner(display_, name, selectionWindow_, CurrentTime);
    XSync(display_, False);
    // Setting an owner brings no reply, so the server is asked who owns the selection now.
    return XGetSelectionOwner(display_, name) == selectionWindow_;
}

XId XSession::atom(const char* name) {
    // False makes the server create an atom that does not exist yet, so a name can be used before
    // any other client has mentioned it.
    return XInternAtom(display_, name, False);
}

std::string XSession::titleOf(XId window) {
    const Property netName =
        readProperty(display_, window, atom("_NET_WM_NAME"), 1024, atom("UTF8_STRING"));
    std::string title;
    if (netName.bytes) {
        title.assign(reinterpret_cast<const char*>(netName.bytes.get()), netName.count);
        // A property that is empty or of another type falls through to the older WM_NAME, which
        // XFetchName reads.
        if (!title.empty()) return title;
    }
    char* name = nullptr;
    if (XFetchName(display_, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

std::pair<std::string, std::string> XSession::windowClass(XId id) {
    XClassHint hint{};
    std::pair<std::string, std::string> names;
    if (!XGetClassHint(display_, id, &hint)) return names;
    if (hint.res_name) names.first = hint.res_name;
    if (hint.res_class) names.second = hint.res_class;
    XFree(hint.res_name);
    XFree(hint.res_class);
    return names;
}

std::vector<unsigned long> XSession::cardinalProperty(XId id, const std::string& name) {
    std::vector<unsigned long> items;
    // An icon's sizes up to 256 pixels fit in the 1 << 20 items asked for.
    const Property property = readProperty(display_, id, atom(name.c_str()), 1L << 20, XA_CARDINAL);
    // Only format 32 arrives as longs; reading another format through this cast would run past the
    // buffer. The items are stepped over as unsigned long, 8 bytes each where a long has 64 bits,
    // though each carries 32 bits of value.
    if (property.bytes && property.format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(property.bytes.get());
        items.assign(longs, longs + property.count);
    }
    return items;
}

std::vector<TopLevel> XSession::shownWindows() {
    std::vector<TopLevel> shown;
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count)) return shown;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        // A window may vanish between the listing and the question.
        if (!XGetWindowAttributes(display_, children[i], &attributes)) continue;
        // Unmapped windows are skipped, and so are InputOnly ones, which take events but show
        // nothing.
        if (attributes.map_state != IsViewable || attributes.c_class != InputOutput) continue;
        TopLevel window;
        window.id = children[i];
        window.title = titleOf(children[i]);
        int x = 0, y = 0;
        Window child;
        // The attributes' own x and y name the outer corner of the border. Translating the
        // window's 0,0 gives the corner inside it, which matches width and height, as those leave
        // the border out.
        XTranslateCoordinates(display_, children[i], root_, 0, 0, &x, &y, &child);
        window.x = x;
        window.y = y;
        window.width = attributes.width;
        window.height = attributes.height;
        window.overrideRedirect = attributes.override_redirect;
        window.kind = kindOf(children[i]);
        shown.push_back(window);
    }
    if (children) XFree(children);
    return shown;
}

std::string XSession::kindOf(XId window) {
    const Property types = readProperty(display_, window, atom("_NET_WM_WINDOW_TYPE"), 16, XA_ATOM);
    std::string kind;
    // A window may list several types in order of preference; the first is taken.
    // "_NET_WM_WINDOW_TYPE_DIALOG" becomes "DIALOG" below, while a name without the prefix is kept
    // whole.
    if (types.bytes && types.type == XA_ATOM && types.format == 32 && types.count > 0)
        kind = atomName(display_, reinterpret_cast<const Atom*>(types.bytes.get())[0]);
    const std::string prefix = "_NET_WM_WINDOW_TYPE_";
    if (kind.rfind(prefix, 0) == 0) kind.erase(0, prefix.size());
    return kind;
}

// Climbs from parent to parent until the parent is the root. The root itself, 0, and a window that
// vanishes on the way all give 0, so the result never equals a real window's id by mistake.
XId XSession::topLevelOf(XId window) {
    while (window != 0 && window != root_) {
        Window rootReturn, parent;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, window, &rootReturn, &parent, &children, &count)) return 0;
        if (children) XFree(children);
        if (parent == root_) return window;
        window = parent;
    }
    return 0;
}

std::string XSession::describeShownWindows() {
    std::ostringstream out;
    for (const TopLevel& w : shownWindows())
        out << "  \"" << w.title << "\" " << w.width << "x" << w.height << " at " << w.x << ","
            << w.y << (w.overrideRedirect ? " (popup)" : "") << (w.kind.empty() ? "" : " " + w.kind)
            << "\n";
    const std::string text = out.str();
    return text.empty() ? "  (no window shown)\n" : text;
}

std::optional<TopLevel> XSession::waitForWindow(const std::function<bool(const TopLevel&)>& match,
                                                std::chrono::milliseconds timeout) {
    std::optional<TopLevel> found;
    pollFor(
        [&] {
            // The list runs from bottom to top, so when several windows match, the lowest in the
            // stack is returned.
            for (const TopLevel& w : shownWindows()) {
                if (!match(w)) continue;
                found = w;
                return true;
            }
            return false;
        },
        timeout);
    return found;
}

bool XSession::waitUntilGone(const std::function<bool(const TopLevel&)>& match,
                             std::chrono::milliseconds timeout) {
    // Each step lists the windows anew. A window that is only unmapped counts as gone, like a
    // destroyed one.
    return pollFor(
        [&] {
            for (const TopLevel& w : shownWindows())
                if (match(w)) return false;
            return true;
        },
        timeout);
}

std::optional<TopLevel> XSession::windowInfo(XId id) {
    // Searching the list rather than asking the window itself makes an unmapped window count as
    // absent, which waitUntilSettled relies on to give up at once.
    for (const TopLevel& w : shownWindows())
        if (w.id == id) return w;
    return std::nullopt;
}

std::optional<TopLevel> XSession::waitUntilSettled(XId id, std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    std::optional<TopLevel> last = windowInfo(id);
    if (!last) return std::nullopt;
    RgbImage lastPicture = capture(id);
    auto since = Clock::now();
    while (Clock::now() < deadline) {
        std::this_thread::sleep_for(kPictureStep);
        const std::optional<TopLevel> now = windowInfo(id);
        if (!now) return std::nullopt;
        RgbImage picture = capture(id);
        const bool sameGeometry = now->x == last->x && now->y == last->y &&
                                  now->width == last->width && now->height == last->height;
        // Only a change of geometry restarts the 150 ms clock. A window still painting merely
        // delays the answer: with steady geometry and a last repaint at 400 ms, the wait ends at
        // the first two equal pictures after that, without another 150 ms.
        if (!sameGeometry) since = Clock::now();
        // A window the screen does not hold whole cannot be pictured: its
        // geometry alone tells.
        const bool samePicture = picture.width == lastPicture.width &&
                                 picture.height == lastPicture.height &&
                                 picture.rgb == lastPicture.rgb;
        // Each round is compared with the one just before it, not with the first, so slow changes
        // are noticed too.
        last = now;
        lastPicture = std::move(picture);
        if (sameGeometry && samePicture && Clock::now() - since >= kSettledFor) return now;
    }
    return std::nullopt;
}

bool XSession::waitForFocus(XId id, std::chrono::milliseconds timeout) {
    return pollFor(
        [&] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display_, &focus, &revert);
            // The focus often lies in a child window, so its top level is compared. PointerRoot is
            // no window: the tree query fails for it and topLevelOf gives 0, so focus that follows
            // the pointer does not count here.
            return focus != None && topLevelOf(focus) == id;
        },
        timeout);
}

bool XSession::waitForKeyboard(XId id, std::chrono::milliseconds timeout) {
    return pollFor(
        [&] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display_, &focus, &revert);
            if (focus != None && topLevelOf(focus) == id) return true;
            if (focus != PointerRoot && focus != root_) return false;
            // The focus follows the pointer: keys go to the window under it.
            Window rootReturn, child = 0;
            int rootX, rootY, x, y;
            unsigned mask;
            // Asked of the root, the query names the root's child under the pointer, which is
            // already a top level and needs no climb; it is 0 over the bare root.
            XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
            return child == id;
        },
        timeout);
}

std::string XSession::describeFocus() {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (focus == None) return "no window";
    if (focus == PointerRoot) return "the window under the pointer";
    if (focus == root_) return "the root window";
    const XId top = topLevelOf(focus);
    return "\"" + titleOf(top) + "\"";
}

Point XSession::restingPlace() {
    const int screen = DefaultScreen(display_);
    // Two pixels in from the bottom right corner: a 1280x800 screen gives 1278,798.
    return {DisplayWidth(display_, screen) - 2, DisplayHeight(display_, screen) - 2};
}

void XSession::moveTo(Point at) {
    // The point is in screen coordinates, the same that TopLevel's x and y use, so a place in a
    // window is its corner plus an offset.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), at.x, at.y, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kGesturePause);
}

void XSession::click(Point at) {
    // The pointer must arrive first, since a button event carries no place of its own and lands
    // wherever the pointer is.
    moveTo(at);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kGesturePause);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kGesturePause);
}

void XSession::drag(Point from, Point to) {
    moveTo(from);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kGesturePause);
    constexpr int kSteps = 12;
    // Multiplying before dividing keeps the integer steps from collapsing to zero: over 120 pixels
    // they land at 10, 20 and so on, and over 5 pixels step 3 gives 15 / 12 = 1. Step 12 lands
    // exactly on the target.
    for (int step = 1; step <= kSteps; ++step)
        moveTo(
            {from.x + (to.x - from.x) * step / kSteps, from.y + (to.y - from.y) * step / kSteps});
    moveTo(to);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kGesturePause);
}

// The key stays down until releaseKey gets the same name, so a modifier can be held across clicks
// and other keys; each press needs its release.
void XSession::pressKey(const std::string& keysymName) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName.c_str()));
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kGesturePause);
}

void XSession::releaseKey(const std::string& keysymName) {
    const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName.c_str()));
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kGesturePause);
}

void XSession::tapKeycode(unsigned keycode, bool shifted) {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    // Shift goes down before the key and comes up after it, so it applies to this one key and does
    // not leak into the next. The events are queued in this order and sent together by the sync.
    if (shifted) XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, True, CurrentTime);
    XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
    if (shifted) XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    XSync(display_, False);
    std::this_thread::sleep_for(kGesturePause);
}

void XSession::tapKey(const std::string& keysymName) {
    tapKeycode(XKeysymToKeycode(display_, XStringToKeysym(keysymName.c_str())), false);
}

void XSession::typeText(const std::string& text) {
    for (const char c : text) {
        // Printable ASCII characters are their own keysyms.
        const KeySym keysym = static_cast<unsigned char>(c);
        const KeyCode code = XKeysymToKeycode(display_, keysym);
        // Characters with no key on the current map are dropped. A newline is not its own keysym;
        // tapKey with "Return" is the way to send one.
        if (code == 0) continue;
        // Level 1 of the key is its shifted character.
        const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
        tapKeycode(code, shifted);
    }
}

std::optional<std::string> XSession::convertSelection(const std::string& selection,
                                                      const std::string& target,
                                                      std::chrono::milliseconds timeout) {
    const Atom property = atom("CX_E2E_SELECTION");
    const Atom targetAtom = atom(target.c_str());
    // Clears what an earlier conversion may have left, so that only a new answer can be read
    // below.
    XDeleteProperty(display_, selectionWindow_, property);
    XConvertSelection(display_, atom(selection.c_str()), targetAtom, property, selectionWindow_,
                      CurrentTime);
    XSync(display_, False);
    const auto deadline = Clock::now() + timeout;
    XEvent event;
    // The owner stores its answer on the window and then has SelectionNotify sent. The check does
    // not block, so the deadline is tested each round, and the poll sleeps up to 20 ms or until
    // data arrives instead of spinning.
    while (!XCheckTypedWindowEvent(display_, selectionWindow_, SelectionNotify, &event)) {
        if (Clock::now() > deadline) return std::nullopt;
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        poll(&p, 1, 20);
    }
    if (event.xselection.property == 0) return std::nullopt;  // refused

    const Property answer =
        readProperty(display_, selectionWindow_, property, 1 << 20, AnyPropertyType, true);
    if (!answer.read) return std::nullopt;
    std::string value;
    // A list of atoms, as "TARGETS" gives, becomes one name a line, each ending in a newline.
    // Format 8 is taken as raw bytes with its full count, so embedded zeros survive. An answer in
    // another form gives an empty text, which differs from nothing: the owner did answer.
    if (answer.bytes && answer.type == XA_ATOM && answer.format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(answer.bytes.get());
        for (unsigned long i = 0; i < answer.count; ++i) {
            const std::string name = atomName(display_, atoms[i]);
            if (!name.empty()) value += name + "\n";
        }
    } else if (answer.bytes && answer.format == 8) {
        value.assign(reinterpret_cast<const char*>(answer.bytes.get()), answer.count);
    }
    return value;
}

RgbImage XSession::capture(XId id) {
    RgbImage picture;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display_, id, &attributes)) return picture;
    // The request fails for a window that is unmapped or reaches past the screen's edge; the
    // picture then stays 0 by 0 with no pixels.
    XImage* image =
        XGetImage(display_, id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = image->width;
    picture.height = image->height;
    picture.rgb.reserve(static_cast<size_t>(image->width) * image->height * 3);
    const int red = shiftOf(image->red_mask), green = shiftOf(image->green_mask),
              blue = shiftOf(image->blue_mask);
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // Three bytes a pixel, red first, rows from top to bottom. With a green mask of 0xFF00
            // and a shift of 8, the pixel 0x123456 gives 0x34. The values are not scaled, so the
            // channels need to be 8 bits wide to fill the range.
            picture.rgb.push_back(static_cast<uint8_t>((pixel & image->red_mask) >> red));
            picture.rgb.push_back(static_cast<uint8_t>((pixel & image->green_mask) >> green));
            picture.rgb.push_back(static_cast<uint8_t>((pixel & image->blue_mask) >> blue));
        }
    }
    XDestroyImage(image);
    return picture;
}

RgbImage XSession::captureScreen() {
    // A capture of the root includes the windows shown on it, so it gives the whole screen.
    return capture(root_);
}

}  // namespace e2e
