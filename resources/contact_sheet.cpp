// Lays out every PNG of a folder, enlarged three times, on a light grey sheet:
//   contact_sheet <folder> <sheet.png> [zoom]
// Small pictures come first, each base name's looks side by side.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <folder> <sheet.png> [zoom]\n", argv[0]);
        return 2;
    }
    const int kZoom = argc == 4 ? std::max(1, std::atoi(argv[3])) : 3;
    constexpr int kGap = 12;
    const int kSheetWidth = std::max(1500, 395 * kZoom + 2 * kGap);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    std::vector<QImage> pictures;
    for (const QString& name : folder.entryList({"*.png"}, QDir::Files, QDir::Name)) {
        const QImage picture(folder.filePath(name));
        if (!picture.isNull()) pictures.push_back(picture);
    }
    std::stable_sort(pictures.begin(), pictures.end(),
                     [](const QImage& a, const QImage& b) { return a.height() < b.height(); });
    // Shelves: pictures left to right, a new row when the width is used up.
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = kGap, y = kGap, rowHeight = 0;
    for (const QImage& picture : pictures) {
        const int w = picture.width() * kZoom;
        const int h = picture.height() * kZoom;
        if (x + w + kGap > kSheetWidth && x > kGap) {
            x = kGap;
            y += rowHeight + kGap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += w + kGap;
        rowHeight = std::max(rowHeight, h);
    }
    QImage sheet(kSheetWidth, y + rowHeight + kGap, QImage::Format_RGB32);
    sheet.fill(QColor(214, 214, 218));
    QPainter p(&sheet);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const QImage& picture = pictures[i];
        p.drawImage(
            QRect(places[i].x, places[i].y, picture.width() * kZoom, picture.height() * kZoom),
            picture);
    }
    p.end();
    return sheet.save(QString::fromLocal8Bit(argv[2])) ? 0 : 1;
}
