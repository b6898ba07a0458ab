#include "framework/ui/qt_text.h"

namespace fw::ui {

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
