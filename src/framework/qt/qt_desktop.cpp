#include <QDesktopServices>
#include <QUrl>

#include "framework/desktop.h"
#include "framework/ui/qt_text.h"

namespace fw {
namespace {

class QtDesktop final : public Desktop {
public:
    bool openUrl(const std::string& url) override {
        return QDesktopServices::openUrl(QUrl(ui::toQt(url)));
    }
    bool openFile(const FolderItem& item) override {
        return item.isSet() &&
               QDesktopServices::openUrl(QUrl::fromLocalFile(ui::toQt(item.path())));
    }
};

QtDesktop qtDesktop;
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

}  // namespace fw
