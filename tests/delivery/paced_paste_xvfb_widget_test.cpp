// A paced paste typed through the real XTest presser into a small X window
// of the test's own, on an Xvfb display that the test starts. The window
// also owns the CLIPBOARD selection in place of the program's clipboard, so
// that a Ctrl+V it receives can fetch the pasted text back. This test waits
// for real X events, bounded to a few seconds.
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "delivery/delivery_fixture.h"
#include "platform/key_press.h"
#include "support/press.h"
#include "support/xvfb_server.h"

// X11's headers define macros (None, Bool, Status) that other headers use
// as names: they come last.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace {

using Clock = std::chrono::steady_clock;
// The limit for a single wait, not for the whole test: each pumpUntil call counts its own five
// seconds, and so does the loop that opens the display.
constexpr auto kBound = std::chrono::seconds(5);

// The test's window: receives the keys and keeps what they typed; owns the
// clipboard while the program "puts" a text there.
class TypingTarget final : public fw::Clipboard {
public:
    // Puts itself in as the program's clipboard and keeps the one it replaces for the destructor.
    // The display is borrowed and must stay open for as long as this object lives.
    explicit TypingTarget(Display* display) : display_(display), previous_(fw::setClipboard(this)) {
        clipboardAtom_ = XInternAtom(display_, "CLIPBOARD", False);
        utf8_ = XInternAtom(display_, "UTF8_STRING", False);
        property_ = XInternAtom(display_, "CX_PASTED", False);
        window_ =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 200, 100, 0, 0, 0);
        // The key mask brings KeyPress and the structure mask brings MapNotify. Selection events
        // need no mask, since they go straight to the window concerned.
        XSelectInput(display_, window_, KeyPressMask | StructureNotifyMask);
        XMapWindow(display_, window_);
        // Focus may only be given to a viewable window; asking before the map has taken effect is
        // an X error.
        pumpUntil([this] { return mapped_; });
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        // The keys come over another connection, so the server must have handled the focus request
        // before the first one is sent.
        XSync(display_, False);
    }
    ~TypingTarget() override {
        fw::setClipboard(previous_);
        XDestroyWindow(display_, window_);
    }

    bool hasText() override { return true; }
    std::string text() override { return text_; }
    // Keeps the text and claims the selection. The sync matters because the Ctrl+V arrives over a
    // different connection: ownership has to be settled before that key is pressed.
    void setText(const std::string& text, const fw::ClipboardFormats&) override {
        text_ = text;
        XSetSelectionOwner(display_, clipboardAtom_, window_, CurrentTime);
        XSync(display_, False);
    }
    std::string data(const std::string&) override { return ""; }

    // Handles X events until done() holds or the bound has passed.
    template <class F>
    bool pumpUntil(F done) {
        const auto deadline = Clock::now() + kBound;
        // The condition is tested before each event, so the loop stops at the first event that
        // satisfies it and leaves later ones queued for the next call.
        while (!done()) {
            if (Clock::now() > deadline) return false;
            if (!XPending(display_)) {
                // With nothing pending, sleeps on the connection for at most 20 milliseconds, so
                // the condition and the deadline are looked at again even when no event comes.
                pollfd p{ConnectionNumber(display_), POLLIN, 0};
                poll(&p, 1, 20);
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            handle(event);
        }
        return true;
    }

    std::string received;
    // True from the Ctrl+V until the answer to its request arrives; in between, received does not
    // yet hold the pasted text.
    bool waitingForPaste = false;

private:
    void handle(XEvent& event) {
        switch (event.type) {
            case MapNotify:
                mapped_ = true;
                break;
            case KeyPress: {
                char buffer[8];
                KeySym keysym = 0;
                XLookupString(&event.xkey, buffer, sizeof buffer, &keysym, nullptr);
                // Only TAB and Return are recorded as keys. Other letters leave no trace, so
                // ordinary text can get into received only through a paste.
                if (keysym == XK_Tab) received += "\t";
                if (keysym == XK_Return) received += "\r";
                if ((keysym == XK_v || keysym == XK_V) && (event.xkey.state & ControlMask)) {
                    waitingForPaste = true;
                    // Asks the selection's owner for the text, and that owner is this same window.
                    // The request therefore comes back as SelectionRequest, and the reply to it as
                    // SelectionNotify, both through this function.
                    XConvertSelection(display_, clipboardAtom_, utf8_, property_, window_,
                                      event.xkey.time);
                }
                break;
            }
            case SelectionRequest: {
                const XSelectionRequestEvent& request = event.xselectionrequest;
                // The text has to be in the requestor's property before the notification goes out,
                // because the requestor reads it as soon as it is notified.
                XChangeProperty(display_, request.requestor, request.property, request.target, 8,
                                PropModeReplace,
                                reinterpret_cast<const unsigned char*>(text_.data()),
                                static_cast<int>(text_.size()));
                XEvent reply{};
                reply.xselection.type = SelectionNotify;
                reply.xselection.requestor = request.requestor;
                reply.xselection.selection = request.selection;
                reply.xselection.target = request.target;
                reply.xselection.property = request.property;
                reply.xselection.time = request.time;
                XSendEvent(display_, request.requestor, False, 0, &reply);
                XFlush(display_);
                break;
            }
            case SelectionNotify: {
                Atom type;
                int format;
                unsigned long count, after;
                unsigned char* bytes = nullptr;
                // The length counts 32-bit units, so 1 << 16 allows 262144 bytes. True deletes the
                // property once it has been read to the end, leaving it empty for the next paste.
                XGetWindowProperty(display_, window_, property_, 0, 1 << 16, True, AnyPropertyType,
                                   &type, &format, &count, &after, &bytes);
                if (bytes) {
                    received.append(reinterpret_cast<char*>(bytes), count);
                    XFree(bytes);
                }
                // Cleared even when no bytes came, so that a failed paste shows up as a wrong text
                // and not as a paste still under way.
                waitingForPaste = false;
                break;
            }
        }
    }

    Display* display_;
    // Not owned, only put back by the destructor.
    fw::Clipboard* previous_;
    Window window_ = 0;
    Atom clipboardAtom_ = 0, utf8_ = 0, property_ = 0;
    bool mapped_ = false;
    std::string text_;
};

using XvfbPacedPasteTest = deliverytest::DeliveryTest;

TEST_F(XvfbPacedPasteTest, TypesUserNameTabPasswordReturnIntoAnXWindow) {
    const std::string xvfb = testsupport::findXvfb();
    // A machine without the server skips the test; a server that is found but does not start fails
    // it.
    if (xvfb.empty()) GTEST_SKIP() << "Xvfb is not installed";
    testsupport::XvfbServer server(xvfb, "320x200x24");
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    Display* display = nullptr;
    const auto deadline = Clock::now() + kBound;
    // The server may not accept connections at once, so opening is tried every 50 milliseconds
    // until the bound has passed.
    while (!display && Clock::now() < deadline) {
        display = XOpenDisplay(server.display().c_str());
        if (!display) usleep(50'000);
    }
    ASSERT_NE(display, nullptr);
    {
        // The inner block makes the target and the presser go away before XCloseDisplay, since the
        // target's destructor still uses the display.
        std::unique_ptr<Platform::KeyPresser> xtest =
            Platform::makeXTestKeyPresser(server.display(), false);
        ASSERT_TRUE(xtest->available());
        // Only a plain pointer is handed over; xtest keeps the ownership. The former presser is
        // put back at the end of the block, before xtest is destroyed.
        Platform::KeyPresser* before = Platform::setKeyPresser(xtest.get());
        TypingTarget target(display);

        Store::usernamePasswordTransferType = "TimedPaste";
        Store::autoEnterKeyPress = true;
        addSelected("Mail", {{"user", "alice"}, {"password", "s3cret pw"}});
        testsupport::clickPicture(shownMain().UsernameClipBButton);
        elapse(main().PasteTimer);
        // What the window should hold after each of the four elements: the user name, TAB, the
        // password, Return. The blank in the password shows that it travels as one element.
        const std::string expected[] = {"alice", "alice\t", "alice\ts3cret pw",
                                        "alice\ts3cret pw\r"};
        for (const std::string& upTo : expected) {
            elapse(main().PacedPasteTimer);
            // Each element is received in full before the next is sent. Otherwise putting the
            // password on the clipboard could replace "alice" before the window had fetched it.
            EXPECT_TRUE(target.pumpUntil([&] {
                return target.received == upTo && !target.waitingForPaste;
            })) << "received so far: "
                << target.received;
        }
        // The four elements are used up, so this further tick finds nothing to type and the timer
        // stops.
        elapse(main().PacedPasteTimer);
        EXPECT_FALSE(main().PacedPasteTimer.enabled());
        EXPECT_EQ(target.received, "alice\ts3cret pw\r");
        Platform::setKeyPresser(before);
    }
    XCloseDisplay(display);
}

}  // namespace
