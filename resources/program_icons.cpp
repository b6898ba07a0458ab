/*
 * Draws the program icon afresh at each listed size, rather than scaling one image, and saves each
 * as a PNG in its own size folder under the theme.
 */
#include "program_icons.h"

#include <QImage>
#include <QImageWriter>
#include <QString>
#include <filesystem>

#include "emblems.h"

namespace pictures {

bool writeProgramIcons(const std::string& themeFolder, const std::string& name) {
    for (const int size : kProgramIconSizes) {
        // A theme's icons carry their own transparency, unlike the picture
        // items, whose white is taken away by the program.
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        drawProgramIcon(icon);
        const std::string side = std::to_string(size);
        const std::filesystem::path folder =
            std::filesystem::path(themeFolder) / (side + "x" + side) / "apps";
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        // An existing folder is no error. A failure ends the loop at once, and the sizes already
        // written stay on disk.
        if (error) return false;
        // Painting used premultiplied colours; PNG stores them unmultiplied beside the alpha.
        QImage straight = icon.convertToFormat(QImage::Format_RGBA8888);
        straight.setDotsPerMeterX(2835);
        straight.setDotsPerMeterY(2835);
        QImageWriter writer(QString::fromStdString((folder / (name + ".png")).string()), "png");
        writer.setCompression(9);
        if (!writer.write(straight)) return false;
    }
    return true;
}

}  // namespace pictures
