/*
 * Runs a program found on the executable search path and blocks until it ends or runs out of time,
 * reporting true only for a normal exit with code 0.
 */
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "framework/external_program.h"
#include "framework/ui/qt_text.h"

namespace fw {

bool runInstalledProgram(const std::string& name, const std::vector<std::string>& arguments,
                         int timeoutMs) {
    const QString program = QStandardPaths::findExecutable(ui::toQt(name));
    if (program.isEmpty()) return false;
    QStringList list;
    for (const std::string& argument : arguments)
        list << ui::toQt(argument);
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, list);
    if (!process.waitForStarted(timeoutMs)) return false;
    // The limit applies to starting and finishing separately, so these two waits can take up to
    // twice timeoutMs.
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Reaps the killed process before the QProcess is destroyed.
        process.waitForFinished();
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace fw
