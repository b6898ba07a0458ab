// Recording doubles of the delivery's own seams: the key presser, the text
// drag and where the keyboard focus is. Each installs itself for its
// lifetime.
#pragma once

#include <string>
#include <vector>

#include "framework/clipboard.h"
#include "framework/clock.h"
#include "framework/program_focus.h"
#include "framework/text_drag.h"
#include "platform/key_press.h"

namespace deliverytest {

// Keeps every press, with the clock's microseconds and the clipboard's text
// at that moment (what a Ctrl+V pastes).
class RecordingKeyPresser final : public Platform::KeyPresser {
public:
    struct Press {
        Platform::PressedKey key;
        int64_t micros;
        std::string clipboard;
    };

    RecordingKeyPresser() : previous_(Platform::setKeyPresser(this)) {}
    ~RecordingKeyPresser() override { Platform::setKeyPresser(previous_); }

    bool available() override { return isAvailable; }
    bool press(Platform::PressedKey key) override {
        if (!isAvailable) return false;
        presses.push_back({key, fw::microseconds(), fw::clipboard().text()});
        return true;
    }
    // The presses as text: "Tab", "Return", or "Paste:" and what was pasted.
    std::vector<std::string> typed() const {
        std::vector<std::string> out;
        for (const Press& p : presses) {
            if (p.key == Platform::PressedKey::Tab) out.push_back("Tab");
            if (p.key == Platform::PressedKey::Return) out.push_back("Return");
            if (p.key == Platform::PressedKey::Paste) out.push_back("Paste:" + p.clipboard);
        }
        return out;
    }

    bool isAvailable = true;
    std::vector<Press> presses;

private:
    Platform::KeyPresser* previous_;
};

class RecordingTextDrag final : public fw::TextDrag {
public:
    struct Drag {
        const fw::ui::Window* window;
        fw::DragRect rect;
        std::string text;
    };

    RecordingTextDrag() : previous_(fw::setTextDrag(this)) {}
    ~RecordingTextDrag() override { fw::setTextDrag(previous_); }
    void drag(fw::ui::Window& window, const fw::DragRect& rect, const std::string& text) override {
        drags.push_back({&window, rect, text});
    }

    std::vector<Drag> drags;

private:
    fw::TextDrag* previous_;
};

// Where the keyboard focus is at the end of a paste's wait. By default in
// another program's window, where the user clicked during the wait; off
// screen there is no other program to hold it.
class FakeProgramFocus final : public fw::ProgramFocus {
public:
    FakeProgramFocus() : previous_(fw::setProgramFocus(this)) {}
    ~FakeProgramFocus() override { fw::setProgramFocus(previous_); }
    bool programHasFocus() override { return inProgram; }

    bool inProgram = false;

private:
    fw::ProgramFocus* previous_;
};

}  // namespace deliverytest
