#include "framework/picture_file.h"

#include <QImage>
#include <cstdint>
#include <limits>

#include "framework/posix_file.h"
#include "framework/ui/picture_qt.h"

namespace fw {

Picture openPicture(const FolderItem& file) {
    if (!file.isSet()) return {};
    std::optional<std::string> bytes;
    try {
        bytes = posix::readRegularFile(file.path(), std::numeric_limits<int64_t>::max());
    } catch (const FileError&) {
        return {};  // unreadable counts as no picture
    }
    if (!bytes || bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max())) return {};
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes->data()),
                            static_cast<int>(bytes->size())))
        return {};
    return ui::pictureFromImage(image);
}

}  // namespace fw
