/*
 * Holds small icons as rows of characters and turns them into images. stateIcon looks a name up in
 * the table, checks the width of the rows and then colours one pixel for each character. Apart
 * from the accent, which belongs to the icon, the colours are shared by all icons and set in the
 * switch.
 */
#include "state_icons.h"

#include <QColor>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace pictures {
namespace {

using Grid = std::array<const char*, 9>;

// Every entry must give all nine rows, as the check and the drawing loop read each of them. The
// accent matters only where a row contains 'o'; the entries with a black accent have none.
struct StateIcon {
    Grid rows;
    QColor accent;  // 'o'
};

// '.' white (left out when shown), '#' ink, 'o' the icon's colour, '+' pale
// fill, '-' mid grey.
const std::map<std::string, StateIcon, std::less<>>& icons() {
    // Built at the first call and kept for the rest of the run. std::less<> lets find() take a
    // string_view without making a std::string of it.
    static const std::map<std::string, StateIcon, std::less<>> table = {
        {"stateall",
         {{"####.####", "#oo#.#oo#", "#oo#.#oo#", "####.####", ".........", "####.####",
           "#oo#.#oo#", "#oo#.#oo#", "####.####"},
          QColor(40, 120, 220)}},
        {"statelogin",
         {{".........", ".........", ".###.....", "#ooo#....", "#o#o#####", "#ooo#.#.#",
           ".###..#.#", ".........", "........."},
          QColor(236, 180, 30)}},
        {"statebookmark",
         {{".#######.", ".#ooooo#.", ".#ooooo#.", ".#ooooo#.", ".#ooooo#.", ".#ooooo#.",
           ".#oo#oo#.", ".#o#.#o#.", ".##...##."},
          QColor(214, 44, 40)}},
        {"statetextclip2",
         {{".#####...", ".#+++##..", ".#----+#.", ".#+++++#.", ".#-----#.", ".#+++++#.",
           ".#-----#.", ".#+++++#.", ".#######."},
          QColor(0, 0, 0)}},
        {"stateothers",
         {{"..#####..", ".#ooooo#.", "#ooooooo#", "#ooooooo#", "#o#o#o#o#", "#ooooooo#",
           "#ooooooo#", ".#ooooo#.", "..#####.."},
          QColor(150, 120, 200)}},
        {"statealphabet",
         {{"...###...", "..##.##..", "..##.##..", ".##...##.", ".#######.", ".##...##.",
           "##.....##", "##.....##", "........."},
          QColor(0, 0, 0)}},
        {"statemostused",
         {{".......oo", ".......oo", "....oo.oo", "....oo.oo", "....oo.oo", ".oo.oo.oo",
           ".oo.oo.oo", ".oo.oo.oo", "#########"},
          QColor(46, 160, 64)}},
        {"staterecentlyused",
         {{"..#####..", ".#+++++#.", "#+++#+++#", "#+++#+++#", "#+++##++#", "#+++++++#",
           "#+++++++#", ".#+++++#.", "..#####.."},
          QColor(0, 0, 0)}},
        {"statesubcatnone",
         {{".........", ".---.....", "-+++-----", "-+++++++-", "-+++++++-", "-+++++++-",
           "-+++++++-", "---------", "........."},
          QColor(0, 0, 0)}},
        {"statesubcatset",
         {{".........", ".###.....", "#ooo#####", "#ooooooo#", "#ooooooo#", "#ooooooo#",
           "#ooooooo#", "#########", "........."},
          QColor(240, 186, 36)}},
    };
    return table;
}

}  // namespace

QImage stateIcon(std::string_view name) {
    const auto found = icons().find(name);
    if (found == icons().end()) throw std::invalid_argument("no state icon " + std::string(name));
    const StateIcon& icon = found->second;
    // Runs before any pixel is read, because a shorter row would be indexed past its end below. A
    // wrong length is a mistake in the table, not in the caller's name, hence logic_error instead
    // of invalid_argument.
    for (const char* row : icon.rows)
        if (std::string_view(row).size() != 9) throw std::logic_error("state icon row not 9 wide");
    QImage image(9, 9, QImage::Format_RGB32);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 9; ++x) {
            QColor c;
            // The row comes first, then the column: in "#o#o#####" column 1 takes the accent and
            // column 2 the ink.
            switch (icon.rows[y][x]) {
                case '#':
                    c = QColor(36, 44, 66);
                    break;
                case 'o':
                    c = icon.accent;
                    break;
                case '+':
                    c = QColor(244, 242, 232);
                    break;
                case '-':
                    c = QColor(128, 132, 142);
                    break;
                // Covers '.', but also any character not listed above, so a mistyped one shows up
                // as a white pixel.
                default:
                    c = QColor(255, 255, 255);
                    break;
            }
            image.setPixelColor(x, y, c);
        }
    }
    return image;
}

}  // namespace pictures
