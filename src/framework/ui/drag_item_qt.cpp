/*
 * Turns Qt's mime data into a DragItem. Plain text decides the item's text when present; otherwise
 * the addresses are joined to make it.
 */
#include "framework/ui/drag_item_qt.h"

#include "framework/ui/qt_text.h"

namespace fw::ui {
namespace {

const QString kUriList = QStringLiteral("text/uri-list");

bool carriesText(const QMimeData& mime) {
    return mime.hasFormat(QStringLiteral("text/plain")) ||
           mime.hasFormat(QStringLiteral("text/plain;charset=utf-8"));
}

// The lines of a text/uri-list as the source wrote them (comments left out):
// QUrl would re-encode them.
std::vector<std::string> uriListLines(const QMimeData& mime) {
    std::vector<std::string> urls;
    for (const QByteArray& line : mime.data(kUriList).split('\n')) {
        // Lines of a uri-list end with CR LF; trimming removes the CR that splitting at LF leaves
        // behind.
        const QByteArray url = line.trimmed();
        if (!url.isEmpty() && !url.startsWith('#')) urls.push_back(url.toStdString());
    }
    return urls;
}

}  // namespace

bool isTextDrag(const QMimeData* mime) {
    return mime != nullptr && (carriesText(*mime) || mime->hasFormat(kUriList));
}

DragItem dragItemOf(const QMimeData& mime) {
    std::vector<std::string> urls = uriListLines(mime);
    // The addresses are kept beside the text, so a dragged link that offers both forms loses
    // neither.
    if (carriesText(mime)) return DragItem(fromQtLines(mime.text()), std::move(urls));
    std::string text;
    for (const std::string& url : urls)
        text += (text.empty() ? "" : "\r") + url;
    return DragItem(std::move(text), std::move(urls));
}

}  // namespace fw::ui
