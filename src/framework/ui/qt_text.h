// The one pair of conversions at the widget boundary: the program's texts are
// UTF-8 bytes in std::string, Qt's are QString.
#pragma once

#include <QString>
#include <string>

namespace fw::ui {

inline QString toQt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string fromQt(const QString& text) {
    return text.toUtf8().toStdString();
}

// Texts of several lines. The program ends its lines with CR; Qt's widgets
// break lines at LF, and its text documents give their breaks back as LF or
// as the paragraph and line separators (U+2029, U+2028).
// toQtLines: CR LF, CR and LF each become one LF.
QString toQtLines(const std::string& text);
QString toQtLines(const QString& text);
// fromQtLines: CR LF, CR, LF, U+2029 and U+2028 each become one CR.
std::string fromQtLines(const QString& text);

// How a label, and the service list's rows, show a stored text: "&&" is one
// "&" and a single "&" marks a mnemonic and is not shown ("R&&D" shows "R&D").
QString withoutMnemonics(const std::string& stored);

}  // namespace fw::ui
