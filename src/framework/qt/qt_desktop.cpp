#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "framework/desktop.h"
#include "framework/ui/qt_text.h"

namespace fw {
namespace {

// Hands address to the desktop's opener, run as a program with the address
// as its one argument. QDesktopServices would answer only that the opener
// started, while xdg-open ends at once with a status (3: nothing takes the
// address); but it may also run as long as the browser it starts, so one
// still running after waitMs has taken it and is left to run, reaped when it
// ends. Without xdg-open, QDesktopServices' own way.
bool openThroughOpener(const QUrl& address, int waitMs) {
    if (!address.isValid()) return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return QDesktopServices::openUrl(address);
    const QString argument = address.toString(QUrl::FullyEncoded);
    // An address that reads as an option would change what the opener does.
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) return false;

    // Not owned: a process object's end would kill an opener still running.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({argument});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    process->start();
    if (!process->waitForStarted(waitMs)) {
        delete process;
        return false;
    }
    if (!process->waitForFinished(waitMs) && process->state() != QProcess::NotRunning) return true;
    const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    process->deleteLater();
    return opened;
}

class QtDesktop final : public Desktop {
public:
    explicit QtDesktop(int openerWaitMs) : openerWaitMs_(openerWaitMs) {}

    bool openUrl(const std::string& url) override {
        return openThroughOpener(QUrl(ui::toQt(url)), openerWaitMs_);
    }
    bool openFile(const FolderItem& item) override {
        return item.isSet() &&
               openThroughOpener(QUrl::fromLocalFile(ui::toQt(item.path())), openerWaitMs_);
    }

private:
    int openerWaitMs_;
};

QtDesktop qtDesktop(kOpenerWaitMs);
Desktop* installed = nullptr;

}  // namespace

Desktop& desktop() {
    return installed ? *installed : qtDesktop;
}

Desktop* setDesktop(Desktop* replacement) {
    Desktop* previous = &desktop();
    installed = replacement;
    return previous;
}

std::unique_ptr<Desktop> makeSystemDesktop(int openerWaitMs) {
    return std::make_unique<QtDesktop>(openerWaitMs);
}

}  // namespace fw
