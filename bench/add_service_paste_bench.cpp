// A megabyte pasted with Ctrl+V into the notes of the add/edit window, shown
// and empty as for a new service, through to the limit's message: a text
// without a blank to wrap at (one long word; the worst for the text layout)
// and one of words. The notes keep their first 5,000 characters. The aim:
// within a frame (16.7 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QString>
#include <string>

#include "bench_application.h"

#include "editing/add_service_dialog.h"
#include "framework/interaction.h"

namespace {

// Counts the limit's messages instead of showing them.
class CountedMessages final : public fw::Interaction {
public:
    void beep() override {}
    void messageBox(const std::string&) override { ++count; }
    int count = 0;
};

QString megabyte(bool words) {
    const QString piece = words ? QStringLiteral("lorem ipsum ") : QStringLiteral("x");
    QString text;
    while (text.size() < 1000000)
        text += piece;
    return text;
}

void pressPaste(QWidget* field) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(field, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier);
    QApplication::sendEvent(field, &release);
}

// range(0): 0 for one long word, 1 for words.
void BM_NotesPasteMegabyte(benchmark::State& state) {
    bench::application();
    CountedMessages messages;
    fw::Interaction* previous = fw::setInteraction(&messages);
    QApplication::clipboard()->setText(megabyte(state.range(0) == 1));
    AddServiceDialog& w = AddServiceDialog_ImplicitInstance();
    w.Show();
    for (auto _ : state) {
        state.PauseTiming();
        w.NotesField.setText("");
        w.NotesField.widget()->setFocus();
        QCoreApplication::processEvents();
        const int before = messages.count;
        state.ResumeTiming();

        pressPaste(w.NotesField.widget());
        QCoreApplication::processEvents();  // the limit's message

        state.PauseTiming();
        if (w.NotesField.Text().size() != 5000 || messages.count != before + 1) {
            state.SkipWithError("the paste was not cut to 5,000 characters and told");
            state.ResumeTiming();
            break;
        }
        state.ResumeTiming();
    }
    w.Hide();
    fw::setInteraction(previous);
}
BENCHMARK(BM_NotesPasteMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
