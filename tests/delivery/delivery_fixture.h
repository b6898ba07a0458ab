// The fixture of the delivery's widget tests: the widget seams, the
// recording key presser and drag, the focus in another program, a clock that
// moves only when told, the picker's selection through the store's controls,
// and a small store.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "delivery/delivery_doubles.h"
#include "delivery/delivery_state.h"
#include "delivery/floater_window.h"
#include "framework/clock.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_state.h"
#include "store/category_controls_recorder.h"
#include "store/preferences_state.h"
#include "store/service_store.h"
#include "store/store_state.h"
#include "support/picture_buttons.h"
#include "support/press.h"
#include "support/widget_fixture.h"

namespace deliverytest {

class DeliveryTest : public testsupport::WidgetTest {
protected:
    DeliveryTest() : clockInForce_(clock) {
        Module1::clearServiceStore();
        Store::usernamePasswordTransferType = "CopyToClipboard";
        Store::timedPasteTime = 0;
        Store::autoEnterKeyPress = false;
        Delivery::pacedPasteQueue.clear();
        Delivery::pasteSequence.clear();
        Delivery::isControlKeyTimedPaste = false;
        MainWindowState::LastClipboardCopy.clear();
    }
    ~DeliveryTest() override { Module1::clearServiceStore(); }

    // Appends a live service and selects it in the picker, whose choice shows
    // the delivery buttons the service has; returns its index.
    int addSelected(const std::string& name, const std::map<std::string, std::string>& f = {}) {
        auto field = [&](const char* key, const char* fallback) {
            auto found = f.find(key);
            return found == f.end() ? std::string(fallback) : found->second;
        };
        ServiceRecordClass s;
        s.ServiceName = name;
        s.ServiceCategory = field("category", "Work");
        s.ServiceUsername = field("user", "alice");
        s.ServicePassword = field("password", "pw");
        s.ServiceWebAddress = field("web", "");
        s.ServiceNotes = field("notes", "");
        s.ServiceUpdateTime = "3786825600";
        s.ServiceLastUseTime = "0";
        Module1::appendService(s);
        picker.selectedService = name;
        picker.selectedCategory = "All";
        main().changeServiceLabels();
        return static_cast<int>(Store::serviceNames.size()) - 1;
    }

    // Lets a timer's period pass on the clock, then fires it.
    void elapse(fw::Timer& timer) {
        ASSERT_TRUE(timer.enabled());
        clock.advanceSeconds(timer.period() / 1000.0);
        timer.fire();
    }

    MainWindow& main() { return MainWindow_ImplicitInstance(); }

    // The main window shown with its buttons' pictures, ready for a press.
    MainWindow& shownMain() { return shown(main()); }
    // The floater shown with its buttons' pictures.
    FloaterWindow& shownFloater() { return shown(FloaterWindow_ImplicitInstance()); }

    fw::TestClock clock;
    storetest::CategoryControlsRecorder picker;
    RecordingKeyPresser keysTyped;
    RecordingTextDrag drags;
    FakeProgramFocus focus;

private:
    template <class W>
    W& shown(W& window) {
        if (!dressed_) testsupport::dressPictureButtons();
        dressed_ = true;
        if (!window.Visible()) window.Show();
        return window;
    }

    fw::ScopedClock clockInForce_;
    bool dressed_ = false;
};

}  // namespace deliverytest
