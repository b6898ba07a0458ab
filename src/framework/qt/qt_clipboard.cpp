// The system clipboard through Qt. Without a GUI application object (tool
// runs, unit tests) there is no clipboard: it reads empty and keeps nothing.
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "framework/clipboard.h"
#include "framework/ui/qt_text.h"

namespace fw {
namespace {

// The cast fails both with no application and with a plain QCoreApplication; the callers turn the
// null into an empty answer or do nothing.
QClipboard* system() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance())
               ? QGuiApplication::clipboard()
               : nullptr;
}

class QtClipboard final : public Clipboard {
public:
    bool hasText() override {
        QClipboard* board = system();
        const QMimeData* data = board ? board->mimeData() : nullptr;
        return data && data->hasText();
    }
    std::string text() override {
        QClipboard* board = system();
        return board ? ui::fromQt(board->text()) : std::string();
    }
    void setText(const std::string& text, const ClipboardFormats& extra) override {
        QClipboard* board = system();
        if (board == nullptr) return;
        // setMimeData below takes ownership, so this is not deleted here.
        auto* data = new QMimeData;
        data->setText(ui::toQt(text));
        for (const auto& [type, bytes] : extra) {
            // The explicit size keeps zero bytes inside the data.
            data->setData(ui::toQt(type),
                          QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        }
        board->setMimeData(data);
    }
    std::string data(const std::string& mimeType) override {
        QClipboard* board = system();
        const QMimeData* data = board ? board->mimeData() : nullptr;
        // An absent type gives an empty string, the same as no clipboard.
        return data ? data->data(ui::toQt(mimeType)).toStdString() : std::string();
    }
};

QtClipboard qtClipboard;
// Not owned; while null, clipboard() answers with qtClipboard.
Clipboard* installed = nullptr;

}  // namespace

Clipboard& clipboard() {
    return installed ? *installed : qtClipboard;
}

// The result is never null: with nothing installed it is qtClipboard's address, and handing that
// back later has the same effect as nullptr.
Clipboard* setClipboard(Clipboard* replacement) {
    Clipboard* previous = &clipboard();
    installed = replacement;
    return previous;
}

}  // namespace fw
