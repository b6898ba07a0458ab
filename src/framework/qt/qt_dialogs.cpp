// The real dialogs: modal runs in a nested event loop, QMessageBox and Qt's
// file dialogs.
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>

#include "framework/dialogs.h"
#include "framework/folders.h"
#include "framework/ui/qt_text.h"
#include "framework/ui/window.h"

namespace fw {
namespace {

// Ends the loop when the window hides (not when the window system hides it,
// as a minimise does).
class HideWatcher final : public QObject {
public:
    explicit HideWatcher(QEventLoop& loop) : loop_(loop) {}
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) loop_.quit();
        return false;
    }

private:
    QEventLoop& loop_;
};

QString nameFilter(const FileDialogOptions& options) {
    return ui::toQt(shownFileFilter(options));
}

// The folder of the last file or folder chosen in this run: the next dialog
// starts there.
FolderItem lastFolderUsed;

std::optional<FolderItem> chosen(const QString& path, bool isFolder = false) {
    if (path.isEmpty()) return std::nullopt;
    FolderItem item(ui::fromQt(path));
    const FolderItem folder = isFolder ? item : item.parent();
    if (folder.isSet()) lastFolderUsed = folder;
    return item;
}

class QtDialogs final : public Dialogs {
public:
    void runModal(ui::Window& window) override {
        QPointer<ui::Window> guard(&window);
        // Qt takes a change of modality only on a hidden window.
        if (window.isVisible()) window.hide();
        window.setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        HideWatcher watcher(loop);
        window.installEventFilter(&watcher);
        QObject::connect(&window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window.Show();
        if (guard && guard->isVisible()) loop.exec(QEventLoop::DialogExec);
        if (guard) {
            guard->removeEventFilter(&watcher);
            guard->setWindowModality(Qt::NonModal);
        }
    }

    void messageBox(const std::string& text) override {
        QMessageBox box;
        box.setIcon(QMessageBox::NoIcon);
        // Messages can hold a service's name or an imported text: never read
        // them as markup.
        box.setTextFormat(Qt::PlainText);
        box.setText(ui::toQtLines(text));
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
    }

    std::optional<FolderItem> chooseFileToOpen(const FileDialogOptions& options) override {
        return chosen(QFileDialog::getOpenFileName(nullptr, ui::toQt(options.title),
                                                   startFolder(options), nameFilter(options)));
    }

    std::optional<FolderItem> chooseFileToSave(const FileDialogOptions& options) override {
        QString start = startFolder(options);
        if (!options.defaultName.empty()) {
            start = start.isEmpty() ? ui::toQt(options.defaultName)
                                    : start + u'/' + ui::toQt(options.defaultName);
        }
        return chosen(QFileDialog::getSaveFileName(nullptr, ui::toQt(options.title), start,
                                                   nameFilter(options)));
    }

    std::optional<FolderItem> chooseFolder(const FileDialogOptions& options) override {
        return chosen(QFileDialog::getExistingDirectory(nullptr, ui::toQt(options.title),
                                                        startFolder(options)),
                      true);
    }

private:
    // The caller's folder, else the last one used while it still exists,
    // else the home folder; never the working folder (the program's own
    // checkout or installation when started from there).
    static QString startFolder(const FileDialogOptions& options) {
        if (options.initialFolder.isSet()) return ui::toQt(options.initialFolder.path());
        if (lastFolderUsed.isSet() && lastFolderUsed.isDirectory())
            return ui::toQt(lastFolderUsed.path());
        return ui::toQt(userHomeFolder().path());
    }
};

QtDialogs qtDialogs;
Dialogs* installed = nullptr;

}  // namespace

std::string shownFileFilter(const FileDialogOptions& options) {
    if (options.extensions.empty()) return {};
    std::string patterns;
    for (const std::string& extension : options.extensions)
        patterns += (patterns.empty() ? "*." : " *.") + extension;
    // The type names are for the program, not for the person choosing.
    const std::string title = options.filterName.empty() ? "Files" : options.filterName;
    std::string filter = title + " (" + patterns + ")";
    if (options.allFiles) filter += ";;All files (*)";
    return filter;
}

Dialogs& dialogs() {
    return installed ? *installed : qtDialogs;
}

Dialogs* setDialogs(Dialogs* replacement) {
    Dialogs* previous = &dialogs();
    installed = replacement;
    return previous;
}

}  // namespace fw
