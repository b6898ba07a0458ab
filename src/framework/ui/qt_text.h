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

// How a label or a popup row shows a stored text: "&&" is one "&" and a
// single "&" marks a mnemonic and is not shown ("R&&D" shows "R&D").
QString withoutMnemonics(const std::string& stored);

}  // namespace fw::ui
