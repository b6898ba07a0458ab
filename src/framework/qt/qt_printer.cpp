/*
 * Prints a block of text through Qt, behind a printer object that can be replaced. choosePrinter()
 * has to run before print(), because it creates the QPrinter that print() draws on; without it
 * print() does nothing.
 */
#include <QFont>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <memory>

#include "framework/printer.h"
#include "framework/text.h"
#include "framework/ui/qt_text.h"

namespace fw {
namespace {

class QtPrinter final : public Printer {
public:
    bool choosePrinter() override {
        printer_ = std::make_unique<QPrinter>();
        QPrintDialog dialog(printer_.get());
        return dialog.exec() == QDialog::Accepted;
    }
    void print(const PrintedPage& page) override {
        if (!printer_) return;
        QPainter painter(printer_.get());
        QFont font(ui::toQt(page.fontName));
        font.setPointSize(page.textSizePoints);
        painter.setFont(font);
        // Points to the device's pixels.
        const double scale = printer_->resolution() / 72.0;
        // At 360 dots per inch the scale is 5, so 36 points become 180 pixels.
        const int left = static_cast<int>(page.leftPoints * scale);
        int baseline = static_cast<int>(page.baselinePoints * scale);
        // The metrics come from the painter, so the step is already in device pixels and needs no
        // scaling. An empty line still moves the baseline down.
        const int step = painter.fontMetrics().lineSpacing();
        for (const std::string& line : splitFields(page.text, "\r")) {
            painter.drawText(left, baseline, ui::toQt(line));
            baseline += step;
        }
    }

private:
    std::unique_ptr<QPrinter> printer_;
};

QtPrinter qtPrinter;
Printer* installed = nullptr;

}  // namespace

Printer& printer() {
    return installed ? *installed : qtPrinter;
}

Printer* setPrinter(Printer* replacement) {
    Printer* previous = &printer();
    installed = replacement;
    return previous;
}

}  // namespace fw
