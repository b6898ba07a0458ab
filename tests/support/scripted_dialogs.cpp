/*
 * Puts one object in place of both the dialogs and the interaction seam, so that modal runs,
 * message boxes and file dialogs are answered from queues the test fills before the program asks.
 * A request is recorded first and then compared with, or answered from, the front of its queue.
 * The destructor gives both seams back and reports what the queues still hold.
 */
#include "support/scripted_dialogs.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace testsupport {

ScriptedDialogs::ScriptedDialogs()
    : previousDialogs_(fw::setDialogs(this)), previousInteraction_(fw::setInteraction(this)) {}

ScriptedDialogs::~ScriptedDialogs() {
    fw::setDialogs(previousDialogs_);
    fw::setInteraction(previousInteraction_);
    for (const Modal& modal : modals_) {
        ADD_FAILURE() << "expected modal window never shown: "
                      << (modal.name.empty() ? "(by class)" : modal.name);
    }
    for (const std::string& text : expectedMessages_) {
        ADD_FAILURE() << "expected message box never shown: " << text;
    }
    if (!openAnswers_.empty() || !saveAnswers_.empty() || !folderAnswers_.empty()) {
        ADD_FAILURE() << "a scripted file dialog was never shown";
    }
}

void ScriptedDialogs::onModal(const std::string& className,
                              std::function<void(fw::ui::Window&)> answer) {
    // The class name is captured by value because the check runs later, in runModal. The stored
    // name only serves the failure text; the template overload leaves it empty.
    modals_.push_back({className,
                       [className](fw::ui::Window& w) { return w.className() == className; },
                       std::move(answer)});
}

void ScriptedDialogs::expectMessage(const std::string& text) {
    expectedMessages_.push_back(text);
}

void ScriptedDialogs::answerOpenFile(std::optional<std::string> path) {
    openAnswers_.push_back(std::move(path));
}
void ScriptedDialogs::answerSaveFile(std::optional<std::string> path) {
    saveAnswers_.push_back(std::move(path));
}
void ScriptedDialogs::answerChooseFolder(std::optional<std::string> path) {
    folderAnswers_.push_back(std::move(path));
}

void ScriptedDialogs::runModal(fw::ui::Window& window) {
    // Close or the answer may destroy the window; the guard then turns null, so it is tested
    // before each later use.
    QPointer<fw::ui::Window> guard(&window);
    modalsRun_.push_back(window.className());
    // Only the front entry is tried, and a mismatch leaves it queued: with A expected and B shown,
    // B fails and is closed, and A can still match the next run.
    if (modals_.empty() || !modals_.front().matches(window)) {
        ADD_FAILURE() << "unexpected modal window: " << window.className();
        window.Close();
        if (guard && guard->isVisible()) guard->hide();
        return;
    }
    // Taken off the queue before the answer runs, because the answer may lead to a nested modal
    // run, which must find the next entry in front.
    const Modal modal = std::move(modals_.front());
    modals_.pop_front();
    // Qt takes a change of modality only on a hidden window.
    if (qtModality_) {
        if (window.isVisible()) window.hide();
        window.setWindowModality(Qt::ApplicationModal);
    }
    window.Show();
    modal.answer(window);
    if (qtModality_ && guard) guard->setWindowModality(Qt::NonModal);
    if (guard && guard->isVisible()) {
        ADD_FAILURE() << "modal window " << guard->className()
                      << " still shown after the script's answer";
        guard->hide();
    }
}

void ScriptedDialogs::messageBox(const std::string& text) {
    messages_.push_back(text);
    // Returns before the queue is looked at, so texts that were also expected stay there and are
    // reported at the end.
    if (anyMessage_) return;
    if (expectedMessages_.empty()) {
        ADD_FAILURE() << "unexpected message box: " << text;
        return;
    }
    // A different text still uses up the expectation: with "A" and "B" queued, showing "X" and
    // then "B" gives one failure.
    EXPECT_EQ(expectedMessages_.front(), text) << "message box";
    expectedMessages_.pop_front();
}

std::optional<fw::FolderItem> ScriptedDialogs::answerFile(
    std::deque<std::optional<std::string>>& answers, const char* kind,
    const fw::FileDialogOptions& options) {
    fileDialogs_.push_back(options);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected " << kind << " dialog: " << options.title;
        return std::nullopt;
    }
    const std::optional<std::string> answer = answers.front();
    answers.pop_front();
    // A scripted cancel looks the same to the program as an empty queue, but does not fail the
    // test.
    if (!answer) return std::nullopt;
    return fw::FolderItem(*answer);
}

std::optional<fw::FolderItem> ScriptedDialogs::chooseFileToOpen(
    const fw::FileDialogOptions& options) {
    return answerFile(openAnswers_, "open-file", options);
}
std::optional<fw::FolderItem> ScriptedDialogs::chooseFileToSave(
    const fw::FileDialogOptions& options) {
    return answerFile(saveAnswers_, "save-file", options);
}
std::optional<fw::FolderItem> ScriptedDialogs::chooseFolder(const fw::FileDialogOptions& options) {
    return answerFile(folderAnswers_, "choose-folder", options);
}

}  // namespace testsupport
