// Runs the drawing tool of the built-in pictures and reads what it wrote back
// from disk: the 76 files the picture items open, each of its size, the same
// bytes on every run.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "styles/picture_items.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The item names, from the header the programs use.
std::vector<std::string> itemNames() {
    std::vector<std::string> names;
#define CX_STYLE_NAMES(base) names.insert(names.end(), {#base "mac", #base, #base "sketch"});
    CX_STYLE_PICTURE_BASES(CX_STYLE_NAMES)
#undef CX_STYLE_NAMES
#define CX_SINGLE_NAME(name) names.push_back(#name);
    CX_SINGLE_PICTURE_ITEMS(CX_SINGLE_NAME)
#undef CX_SINGLE_NAME
    return names;
}

struct Size {
    int width;
    int height;
};

// Style pictures by base name: one pixel less than their buttons; the drop
// box's own size; the distribution icons of the 16 x 16 canvas.
const std::map<std::string, Size> kStyleSizes = {
    {"exporticon", {16, 16}},     {"importicon", {16, 16}},        {"target", {26, 27}},
    {"upaddservice", {31, 31}},   {"upeditservice", {31, 31}},     {"upremoveservice", {31, 31}},
    {"upkeys", {31, 31}},         {"uporganizeservice", {31, 31}}, {"upgeneratepassword", {25, 25}},
    {"upgoweb", {25, 25}},        {"uplockbig", {25, 25}},         {"uplook", {25, 25}},
    {"upmaximize2", {25, 25}},    {"upminimize2", {25, 25}},       {"uppasswordbig", {25, 25}},
    {"uppasswordhelp", {25, 25}}, {"uptextclip", {25, 25}},        {"upuserbig", {25, 25}},
};

// The other items: the windows and controls they fill.
const std::map<std::string, Size> kSingleSizes = {
    {"BrushedPlatinum", {395, 275}},
    {"WhiteMarble", {395, 275}},
    {"WhiteMarbleFW3", {395, 64}},
    {"foldericon", {16, 16}},
    {"foldericonhighlight", {16, 16}},
    {"iconbookmark", {16, 16}},
    {"icontextclip", {16, 16}},
    {"iconother", {16, 16}},
    {"stateall", {9, 9}},
    {"statelogin", {9, 9}},
    {"statebookmark", {9, 9}},
    {"statetextclip2", {9, 9}},
    {"stateothers", {9, 9}},
    {"statealphabet", {9, 9}},
    {"statemostused", {9, 9}},
    {"staterecentlyused", {9, 9}},
    {"statesubcatnone", {9, 9}},
    {"statesubcatset", {9, 9}},
    {"quillonsoftwarelg", {113, 23}},
    {"cxiconnew", {64, 64}},
    {"steelsafe", {160, 183}},
    {"importwarningicon", {16, 16}},
};

const char* const kLookSuffixes[] = {"mac", "", "sketch"};

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QImage readPicture(const fs::path& folder, const std::string& name) {
    return QImage(QString::fromStdString((folder / (name + ".png")).string()));
}

int runDrawer(const std::string& folder) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(CX_DRAW_PICTURES, CX_DRAW_PICTURES, folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

bool isWhite(QRgb pixel) {
    return qRed(pixel) == 255 && qGreen(pixel) == 255 && qBlue(pixel) == 255;
}

class PicturesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        first_ = new testsupport::TempFolder;
        second_ = new testsupport::TempFolder;
        firstStatus_ = runDrawer(first_->path());
        secondStatus_ = runDrawer(second_->path() + "/made/on/demand");
    }
    static void TearDownTestSuite() {
        delete first_;
        delete second_;
    }
    void SetUp() override {
        ASSERT_EQ(firstStatus_, 0);
        ASSERT_EQ(secondStatus_, 0);
    }
    static fs::path first() { return first_->path(); }
    static fs::path second() { return fs::path(second_->path()) / "made/on/demand"; }

    static inline testsupport::TempFolder* first_ = nullptr;
    static inline testsupport::TempFolder* second_ = nullptr;
    static inline int firstStatus_ = -1;
    static inline int secondStatus_ = -1;
};

TEST_F(PicturesTest, WritesOneFileForEachItemAndNothingElse) {
    const std::vector<std::string> names = itemNames();
    ASSERT_EQ(names.size(), 76u);
    std::set<std::string> expected;
    for (const std::string& name : names)
        expected.insert(name + ".png");
    for (const fs::path& folder : {first(), second()}) {
        std::set<std::string> written;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            written.insert(entry.path().filename().string());
        EXPECT_EQ(written, expected) << folder;
    }
}

TEST_F(PicturesTest, TwoRunsWriteTheSameBytes) {
    for (const std::string& name : itemNames()) {
        const std::string a = bytesOf(first() / (name + ".png"));
        ASSERT_FALSE(a.empty()) << name;
        EXPECT_EQ(a, bytesOf(second() / (name + ".png"))) << name;
    }
}

// The build's own Resources folder, beside bin/ and tests/, holds what the
// tool draws now: the programs and tests see current pictures.
TEST_F(PicturesTest, TheBuildsResourcesFolderHoldsTheSamePictures) {
    const fs::path resources =
        fs::canonical("/proc/self/exe").parent_path().parent_path() / "Resources";
    for (const std::string& name : itemNames())
        EXPECT_EQ(bytesOf(resources / (name + ".png")), bytesOf(first() / (name + ".png"))) << name;
}

TEST_F(PicturesTest, EachPictureHasTheSizeOfWhatItFills) {
    std::map<std::string, Size> expected = kSingleSizes;
    for (const auto& [base, size] : kStyleSizes)
        for (const char* suffix : kLookSuffixes)
            expected[base + suffix] = size;
    ASSERT_EQ(expected.size(), 76u);
    for (const std::string& name : itemNames()) {
        ASSERT_TRUE(expected.count(name)) << name;
        const QImage picture = readPicture(first(), name);
        ASSERT_FALSE(picture.isNull()) << name;
        EXPECT_EQ(picture.width(), expected[name].width) << name;
        EXPECT_EQ(picture.height(), expected[name].height) << name;
    }
}

// White is left out when a picture is shown and a press counts only on
// another colour: each symbol stands on pure white corners and covers a
// good share of its picture; the three looks of one base all differ.
TEST_F(PicturesTest, StyleSymbolsStandOnWhiteWithASolidBody) {
    for (const auto& [base, size] : kStyleSizes) {
        std::set<std::string> looks;
        for (const char* suffix : kLookSuffixes) {
            const std::string name = base + suffix;
            const QImage picture = readPicture(first(), name).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(picture.isNull()) << name;
            const int w = picture.width() - 1;
            const int h = picture.height() - 1;
            for (const auto& [x, y] : {std::pair{0, 0}, {w, 0}, {0, h}, {w, h}})
                EXPECT_TRUE(isWhite(picture.pixel(x, y))) << name << " corner " << x << "," << y;
            int solid = 0;
            for (int y = 0; y <= h; ++y)
                for (int x = 0; x <= w; ++x)
                    solid += isWhite(picture.pixel(x, y)) ? 0 : 1;
            EXPECT_GE(solid * 4, picture.width() * picture.height()) << name << ": " << solid;
            looks.insert(bytesOf(first() / (name + ".png")));
        }
        EXPECT_EQ(looks.size(), 3u) << base;
    }
}

// The base names whose pictures dress picture buttons (the drop boxes and
// the distribution icons take no press).
const char* const kButtonBases[] = {
    "upaddservice",       "upeditservice", "upremoveservice", "upkeys",     "uporganizeservice",
    "upgeneratepassword", "upgoweb",       "uplockbig",       "uplook",     "upmaximize2",
    "upminimize2",        "uppasswordbig", "uppasswordhelp",  "uptextclip", "upuserbig",
};

// The white pixels that white, stepping left, right, up or down, leads to
// from the picture's border: what is left out around the symbol.
std::vector<bool> whiteReachedFromBorder(const QImage& picture) {
    const int w = picture.width();
    const int h = picture.height();
    std::vector<bool> reached(static_cast<size_t>(w * h), false);
    std::queue<std::pair<int, int>> next;
    const auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        const size_t at = static_cast<size_t>(y * w + x);
        if (reached[at] || !isWhite(picture.pixel(x, y))) return;
        reached[at] = true;
        next.emplace(x, y);
    };
    for (int x = 0; x < w; ++x) {
        visit(x, 0);
        visit(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        visit(0, y);
        visit(w - 1, y);
    }
    while (!next.empty()) {
        const auto [x, y] = next.front();
        next.pop();
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
    return reached;
}

// A press lands only on drawn pixels, so a button's symbol is drawn solid:
// no white inside its outline, where a person would press it and nothing
// would happen. Every white pixel is white around the symbol.
TEST_F(PicturesTest, ButtonSymbolsHaveNoWhiteInsideTheirOutline) {
    for (const char* base : kButtonBases) {
        for (const char* suffix : kLookSuffixes) {
            const std::string name = std::string(base) + suffix;
            const QImage picture = readPicture(first(), name).convertToFormat(QImage::Format_RGB32);
            ASSERT_FALSE(picture.isNull()) << name;
            const std::vector<bool> reached = whiteReachedFromBorder(picture);
            std::string enclosed;
            int count = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (isWhite(picture.pixel(x, y)) &&
                        !reached[static_cast<size_t>(y * picture.width() + x)]) {
                        if (++count <= 5)
                            enclosed += " " + std::to_string(x) + "," + std::to_string(y);
                    }
            EXPECT_EQ(count, 0) << name << ": white inside the symbol at" << enclosed;
        }
    }
}

// The skins' backdrops fill their windows without a single white pixel, so no
// part of a window's backdrop is left out.
TEST_F(PicturesTest, BackdropsHaveNoWhitePixel) {
    for (const char* name : {"BrushedPlatinum", "WhiteMarble", "WhiteMarbleFW3"}) {
        const QImage picture = readPicture(first(), name).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(picture.isNull()) << name;
        int white = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                white += isWhite(picture.pixel(x, y)) ? 1 : 0;
        EXPECT_EQ(white, 0) << name;
    }
}

}  // namespace
