// A script for everything that waits on the user: modal runs, message boxes
// (both through interaction.h and through the dialogs seam), and file
// dialogs. Installed for its lifetime. Whatever the script did not expect
// fails the running test at once (ADD_FAILURE) and is closed or cancelled, so
// a test never hangs on a dialog. Expectations left unused fail at the end.
//
//   ScriptedDialogs script;
//   script.onModal<MergeCategoryDialog>([](MergeCategoryDialog& w) { click(w.YesButton); });
//   script.expectMessage("Double ampersands ('&&') cannot be included in a service name.");
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/interaction.h"
#include "framework/ui/window.h"

namespace testsupport {

class ScriptedDialogs final : public fw::Dialogs, public fw::Interaction {
public:
    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next modal run is of a window of class W (or named className); the
    // answer acts on the shown window and must hide or close it.
    template <class W>
    void onModal(std::function<void(W&)> answer) {
        modals_.push_back({"", [](fw::ui::Window& w) { return dynamic_cast<W*>(&w) != nullptr; },
                           [answer](fw::ui::Window& w) { answer(dynamic_cast<W&>(w)); }});
    }
    void onModal(const std::string& className, std::function<void(fw::ui::Window&)> answer);

    // The next message box shows exactly text.
    void expectMessage(const std::string& text);
    // Message boxes are recorded without being expected.
    void allowAnyMessages() { anyMessage_ = true; }
    // Modal runs make their window application-modal while the answer acts,
    // as the real run does: the other windows take no input meanwhile.
    void useQtModality() { qtModality_ = true; }

    // The next file dialog of that kind returns path (nullopt: cancelled).
    void answerOpenFile(std::optional<std::string> path);
    void answerSaveFile(std::optional<std::string> path);
    void answerChooseFolder(std::optional<std::string> path);

    const std::vector<std::string>& messages() const { return messages_; }
    const std::vector<std::string>& modalsRun() const { return modalsRun_; }
    const std::vector<fw::FileDialogOptions>& fileDialogsShown() const { return fileDialogs_; }
    int beeps() const { return beeps_; }

    // fw::Dialogs and fw::Interaction.
    void runModal(fw::ui::Window& window) override;
    void messageBox(const std::string& text) override;
    void beep() override { ++beeps_; }
    std::optional<fw::FolderItem> chooseFileToOpen(const fw::FileDialogOptions& options) override;
    std::optional<fw::FolderItem> chooseFileToSave(const fw::FileDialogOptions& options) override;
    std::optional<fw::FolderItem> chooseFolder(const fw::FileDialogOptions& options) override;

private:
    struct Modal {
        std::string name;
        std::function<bool(fw::ui::Window&)> matches;
        std::function<void(fw::ui::Window&)> answer;
    };
    std::optional<fw::FolderItem> answerFile(std::deque<std::optional<std::string>>& answers,
                                             const char* kind,
                                             const fw::FileDialogOptions& options);

    std::deque<Modal> modals_;
    std::deque<std::string> expectedMessages_;
    std::deque<std::optional<std::string>> openAnswers_, saveAnswers_, folderAnswers_;
    std::vector<std::string> messages_;
    std::vector<std::string> modalsRun_;
    std::vector<fw::FileDialogOptions> fileDialogs_;
    bool anyMessage_ = false;
    bool qtModality_ = false;
    int beeps_ = 0;
    fw::Dialogs* previousDialogs_;
    fw::Interaction* previousInteraction_;
};

}  // namespace testsupport
