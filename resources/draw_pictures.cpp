// Draws the programs' built-in pictures into a folder:
//   draw_pictures <folder>
// writes "<item name>.png" for every picture;
//   draw_pictures --program-icons <theme folder> <icon name>
// writes the program icon at every size of a desktop icon theme. Nothing depends on the time,
// chance or the machine's fonts, so every run writes the same bytes.
#include <cstdio>
#include <filesystem>
#include <string>

#include "catalogue.h"
#include "png_writer.h"
#include "program_icons.h"

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--program-icons") {
        if (pictures::writeProgramIcons(argv[2], argv[3])) return 0;
        std::fprintf(stderr, "cannot write the program icons into %s\n", argv[2]);
        return 1;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder> | --program-icons <theme folder> <name>\n",
                     argv[0]);
        return 2;
    }
    const std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    for (const pictures::PictureSpec& spec : pictures::catalogue()) {
        const std::string path = (folder / (spec.name + ".png")).string();
        if (!pictures::writePng(pictures::render(spec), path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
