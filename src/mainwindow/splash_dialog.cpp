#include "mainwindow/splash_dialog.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include "styles/picture_items.h"
#include "util/shell_state.h"

namespace {

constexpr int kWidth = 377;
constexpr int kHeight = 348;

constexpr int kTitleTextSize = 17;

QFont arial(int pixelSize) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixelSize);
    return font;
}

// The largest size up to pixelSize at which the label's text fits its box:
// the fonts that stand in for Arial, and those that draw the trade mark
// sign, differ from desktop to desktop.
QFont arialFitting(const QLabel& label, int pixelSize) {
    QFont font = arial(pixelSize);
    while (font.pixelSize() > 8) {
        const QRect need = QFontMetrics(font).boundingRect(label.rect(), int(label.alignment()),
                                                           label.text());
        if (need.width() <= label.width() && need.height() <= label.height()) break;
        font.setPixelSize(font.pixelSize() - 1);
    }
    return font;
}

}  // namespace

SplashDialog::SplashDialog() : Window("SplashDialog") {
    // A plain box without a title bar; its title names it in task lists.
    setTitle(App::programTitle());
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setFixedDesignSize(kWidth, kHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);
    setKeptOnClose(true);

    StaticText1.setBounds(83, 24, 211, 20);
    // Arial 18 in the design; Linux's Arial stand-ins are taller, and at 18
    // the name would be cut by its 20-point label.
    StaticText1.label()->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    StaticText1.widget()->setFont(arialFitting(*StaticText1.label(), kTitleTextSize));
    StatusText.setBounds(20, 260, 274, 20);
    StatusText.widget()->setFont(arial(12));
    LoadingProgressBar.setBounds(20, 282, 337, 20);
    LoadingProgressBar.setMaximum(100);
    LoadingProgressBar.setValue(0);
    Canvas1.setBackdrop(PictureItems::steelsafe());
    Canvas1.setBounds(108, 56, 160, 183);
    VersionText.setBounds(300, 260, 57, 20);
    VersionText.widget()->setFont(arial(12));
    VersionText.label()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}
