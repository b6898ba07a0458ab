#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <chrono>
#include <functional>
#include <utility>

#include "framework/desktop.h"
#include "framework/ui/handler_guard.h"
#include "framework/ui/qt_text.h"

namespace fw {
namespace {

// Hands address to the desktop's opener, run as a program with the address
// as its one argument, and returns at once: the window never waits for it.
// QDesktopServices would answer only that the opener started, while xdg-open
// ends at once with a status (3: nothing takes the address); but it may also
// run as long as the browser it starts, so one that ends only after waitMs
// had taken the address. A failure to start, or an error status within
// waitMs, runs notOpened on the event loop. The opener is reaped when it ends.
// Without xdg-open, QDesktopServices' own way.
void openThroughOpener(const QUrl& address, int waitMs, std::function<void()> notOpened) {
    const auto tell = [](const std::function<void()>& notOpened) {
        if (notOpened) ui::runHandler("Desktop.notOpened", notOpened);
    };
    if (!address.isValid()) return tell(notOpened);
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(address)) tell(notOpened);
        return;
    }
    const QString argument = address.toString(QUrl::FullyEncoded);
    // An address that reads as an option would change what the opener does.
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) return tell(notOpened);

    // Not owned: a process object's end would kill an opener still running.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({argument});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const auto started = std::chrono::steady_clock::now();
    const std::chrono::milliseconds wait(waitMs);
    QObject::connect(
        process, &QProcess::finished, process,
        [process, started, wait, notOpened, tell](int code, QProcess::ExitStatus status) {
            const bool failed = status != QProcess::NormalExit || code != 0;
            if (failed && std::chrono::steady_clock::now() - started < wait) tell(notOpened);
            process->deleteLater();
        });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, notOpened, tell](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         tell(notOpened);
                         process->deleteLater();
                     });
    process->start();
}

class QtDesktop final : public Desktop {
public:
    explicit QtDesktop(int openerWaitMs) : openerWaitMs_(openerWaitMs) {}

    void openUrl(const std::string& url, std::function<void()> notOpened) override {
        openThroughOpener(QUrl(ui::toQt(url)), openerWaitMs_, std::move(notOpened));
    }
    void openFile(const FolderItem& item, std::function<void()> notOpened) override {
        // An unset item is no address: the empty URL is refused as invalid.
        openThroughOpener(item.isSet() ? QUrl::fromLocalFile(ui::toQt(item.path())) : QUrl(),
                          openerWaitMs_, std::move(notOpened));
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
