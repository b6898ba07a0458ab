#include "framework/ui/qt_text.h"

namespace fw::ui {
namespace {

bool isLineBreak(QChar c) {
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

// Each line break of text, CR LF counted once, replaced by lineEnd.
QString withLineEnds(const QString& text, QChar lineEnd) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!isLineBreak(c)) {
            result += c;
            continue;
        }
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        result += lineEnd;
    }
    return result;
}

}  // namespace

QString toQtLines(const std::string& text) {
    return toQtLines(toQt(text));
}

QString toQtLines(const QString& text) {
    return withLineEnds(text, u'\n');
}

std::string fromQtLines(const QString& text) {
    return fromQt(withLineEnds(text, u'\r'));
}

QString withoutMnemonics(const std::string& stored) {
    const QString text = toQt(stored);
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "&&" gives "&"; "&x" gives "x". A lone "&" at the end stays.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        shown += text[i];
    }
    return shown;
}

}  // namespace fw::ui
