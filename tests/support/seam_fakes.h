// Test doubles of the framework's seams. Each installs itself for its
// lifetime and restores what was there before.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/clipboard.h"
#include "framework/desktop.h"
#include "framework/key_state.h"
#include "framework/screen.h"
#include "framework/ui/window_opacity.h"

namespace testsupport {

// A clipboard in memory that keeps every text put there.
class RecordingClipboard final : public fw::Clipboard {
public:
    // The setter hands back the clipboard it replaces. Two of these must therefore end in reverse
    // order of creation: if the first ended before the second, the second would put back a pointer
    // to an object already gone. The other doubles below follow the same rule.
    RecordingClipboard() : previous_(fw::setClipboard(this)) {}
    ~RecordingClipboard() override { fw::setClipboard(previous_); }

    bool hasText() override { return hasText_; }
    std::string text() override { return text_; }
    void setText(const std::string& text, const fw::ClipboardFormats& extra) override {
        text_ = text;
        hasText_ = true;
        // Cleared first, so that data() cannot return bytes belonging to an earlier copy.
        formats_.clear();
        for (const auto& [type, bytes] : extra)
            formats_[type] = bytes;
        history_.push_back(text);
    }
    std::string data(const std::string& mimeType) override {
        const auto it = formats_.find(mimeType);
        // A type that was not supplied and one supplied with no bytes both give an empty string.
        return it == formats_.end() ? std::string() : it->second;
    }
    // Another program's copy: replaces the content without extras.
    void putFromOutside(const std::string& text) {
        // The history is left alone, so it lists only what came in through setText.
        text_ = text;
        hasText_ = true;
        formats_.clear();
    }
    const std::vector<std::string>& history() const { return history_; }

private:
    std::string text_;
    // Kept apart from the text because a copied empty string still counts as having text.
    bool hasText_ = false;
    std::map<std::string, std::string> formats_;
    std::vector<std::string> history_;
    fw::Clipboard* previous_;
};

class FakeKeyState final : public fw::KeyState {
public:
    FakeKeyState() : previous_(fw::setKeyState(this)) {}
    ~FakeKeyState() override { fw::setKeyState(previous_); }
    fw::ModifierKeys modifiers() override { return held; }

    // Set directly by a test; a change counts from the next modifiers() call.
    fw::ModifierKeys held;

private:
    fw::KeyState* previous_;
};

class FakeDesktop final : public fw::Desktop {
public:
    FakeDesktop() : previous_(fw::setDesktop(this)) {}
    ~FakeDesktop() override { fw::setDesktop(previous_); }
    // Nothing takes what it is handed while succeeds is false: told at once.
    void openUrl(const std::string& url, std::function<void()> notOpened) override {
        urls.push_back(url);
        // Runs before openUrl returns, so the caller must be ready for it during its own call. An
        // empty callback is skipped.
        if (!succeeds && notOpened) notOpened();
    }
    void openFile(const fw::FolderItem& item, std::function<void()> notOpened) override {
        files.push_back(item.path());
        if (!succeeds && notOpened) notOpened();
    }

    std::vector<std::string> urls;
    std::vector<std::string> files;
    // Decides only whether the callback runs; the request is recorded either way.
    bool succeeds = true;

private:
    fw::Desktop* previous_;
};

class FakeScreen final : public fw::Screen {
public:
    FakeScreen() : previous_(fw::setScreen(this)) {}
    ~FakeScreen() override { fw::setScreen(previous_); }
    fw::ScreenArea availableArea() override { return area; }
    int depth() override { return bitsPerPixel; }

    fw::ScreenArea area{0, 25, 1440, 875};
    int bitsPerPixel = 32;

private:
    fw::Screen* previous_;
};

class RecordingWindowOpacity final : public fw::ui::WindowOpacity {
public:
    RecordingWindowOpacity() : previous_(fw::ui::setWindowOpacity(this)) {}
    ~RecordingWindowOpacity() override { fw::ui::setWindowOpacity(previous_); }
    // Nothing is applied to the widget itself. Only the latest value per window is kept: 1.0
    // followed by 0.5 leaves 0.5.
    void setOpacity(QWidget& window, double opacity) override { last[&window] = opacity; }
    bool canBeTranslucent() override { return translucent; }

    // An entry outlives its window, so use the keys for look-up only and do not dereference them.
    std::map<const QWidget*, double> last;
    // As on a desktop without a compositing manager, unless a test says so.
    bool translucent = false;

private:
    fw::ui::WindowOpacity* previous_;
};

}  // namespace testsupport
