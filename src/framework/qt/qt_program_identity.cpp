// The program's name and icon as the desktop sees them.
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>

#include "framework/application.h"

namespace fw {

namespace {

// Every size of the icon in a theme folder laid out as hicolor is
// (<n>x<n>/apps/<name>.png); the null icon when it holds none.
QIcon iconFromThemeFolder(const FolderItem& folder, const QString& name) {
    QIcon icon;
    const QDir theme(QString::fromStdString(folder.path()));
    for (const QString& size : theme.entryList({QStringLiteral("*x*")}, QDir::Dirs)) {
        const QString file = theme.filePath(size + QStringLiteral("/apps/") + name + ".png");
        if (QFileInfo(file).isFile()) icon.addFile(file);
    }
    return icon;
}

}  // namespace

void setProgramIdentity(const std::string& desktopFileName, const std::string& iconName,
                        const std::vector<FolderItem>& themeFolders) {
    QGuiApplication::setDesktopFileName(QString::fromStdString(desktopFileName));
    const QString name = QString::fromStdString(iconName);
    QIcon icon;
    for (const FolderItem& folder : themeFolders) {
        if (!folder.isSet()) continue;
        icon = iconFromThemeFolder(folder, name);
        if (!icon.isNull()) break;
    }
    if (icon.isNull()) icon = QIcon::fromTheme(name);
    // Windows without an icon of their own take the application's.
    QGuiApplication::setWindowIcon(icon);
}

}  // namespace fw
