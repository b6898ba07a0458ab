/*
 * Builds and reads the texts that tie *.cxe files to the program on a freedesktop.org desktop: the
 * MIME package, the desktop entry, the globs2 list and mimeapps.list. The functions take and
 * return strings and touch no files, so reading, writing and running any tools are left to the
 * caller. linesOf, trimmed and isSectionHeader give the two mimeapps.list functions the same view
 * of lines and sections.
 */
#include "app/xdg_association.h"

#include <sstream>
#include <vector>

#include "framework/text.h"

namespace App {
namespace {

constexpr const char* kDefaultsSection = "[Default Applications]";

// Accepts both line endings by dropping a final \r. A newline at the end of the text adds no empty
// line, so joining the lines with \n again doesn't lengthen the file.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string trimmed(const std::string& text) {
    return fw::trim(text);
}

bool isSectionHeader(const std::string& line) {
    const std::string t = trimmed(line);
    return !t.empty() && t.front() == '[';
}

// The desktop entry's quoting of one argument: inside double quotes, the
// characters " ` $ and \ are escaped with a backslash; then, as the value is
// a string, every backslash is doubled.
std::string quotedExecArgument(const std::string& argument) {
    std::string quoted = "\"";
    // Two passes, in this order: a$b first becomes "a\$b" and then "a\\$b". A single backslash in
    // the path ends up as four.
    for (char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        quoted += c;
    }
    quoted += '"';
    std::string escaped;
    for (char c : quoted) {
        if (c == '\\') escaped += '\\';
        // A field code must not come from the path.
        if (c == '%') escaped += '%';
        escaped += c;
    }
    return escaped;
}

}  // namespace

// The weight is written only on request. Without it the glob has the standard's default of 50,
// which 80 beats when another type claims the same pattern.
std::string cxeMimePackage(bool outweighOthers) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
               "  <mime-type type=\"") +
           kCxeMimeType +
           "\">\n"
           "    <comment>Custodex Document</comment>\n"
           "    <glob pattern=\"*.cxe\"" +
           (outweighOthers ? " weight=\"80\"" : "") +
           "/>\n"
           "  </mime-type>\n"
           "</mime-info>\n";
}

std::string cxeDesktopEntry(const std::string& program) {
    // A control character such as a newline would break the Exec line, so the result is empty and
    // the caller must not install it. The char is unsigned so that UTF-8 bytes from 0x80 up pass.
    for (unsigned char c : program)
        if (c < 0x20 || c == 0x7f) return "";
    return std::string(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Custodex\n"
               "Comment=Open with Custodex\n"
               "Exec=") +
           quotedExecArgument(program) +
           " %f\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=" +
           kCxeMimeType + ";\n";
}

std::optional<std::string> cxeTypeInGlobs(const std::string& globs2) {
    for (const std::string& line : linesOf(globs2)) {
        if (line.empty() || line[0] == '#') continue;
        const std::vector<std::string> fields = fw::splitFields(line, ":");
        // A line reads weight:type:pattern, as in 50:application/x-foo:*.cxe, which gives
        // application/x-foo. Shorter lines are skipped, and the first match wins.
        if (fields.size() < 3) continue;
        if (fw::equalsCI(fields[2], "*.cxe")) return fields[1];
    }
    return std::nullopt;
}

std::string defaultApplicationFor(const std::string& mimeappsList, const std::string& mimeType) {
    bool inDefaults = false;
    for (const std::string& line : linesOf(mimeappsList)) {
        if (isSectionHeader(line)) {
            inDefaults = trimmed(line) == kDefaultsSection;
            continue;
        }
        if (!inDefaults) continue;
        const size_t equals = line.find('=');
        if (equals == std::string::npos || trimmed(line.substr(0, equals)) != mimeType) continue;
        const std::string ids = trimmed(line.substr(equals + 1));
        // Only the first id counts: "a.desktop;b.desktop;" gives a.desktop. Without a semicolon,
        // find returns npos and substr takes the whole value.
        return trimmed(ids.substr(0, ids.find(';')));
    }
    return "";
}

// Keeps other lines and their order, and leaves exactly one entry for the type in the default
// section.
std::string withDefaultApplication(const std::string& mimeappsList, const std::string& mimeType,
                                   const std::string& desktopId) {
    const std::string entry = mimeType + "=" + desktopId + ";";
    std::vector<std::string> out;
    bool inDefaults = false;
    bool sectionSeen = false;
    bool written = false;
    for (const std::string& line : linesOf(mimeappsList)) {
        if (isSectionHeader(line)) {
            // The default section ends here without the type, so the entry must go in before the
            // next header or it would belong to that section.
            if (inDefaults && !written) {
                out.push_back(entry);
                written = true;
            }
            inDefaults = trimmed(line) == kDefaultsSection;
            sectionSeen = sectionSeen || inDefaults;
            out.push_back(line);
            continue;
        }
        const size_t equals = line.find('=');
        if (inDefaults && equals != std::string::npos &&
            trimmed(line.substr(0, equals)) == mimeType) {
            // The first old entry is replaced in place, and later duplicates are dropped.
            if (!written) out.push_back(entry);
            written = true;
            continue;
        }
        out.push_back(line);
    }
    // Covers a default section that is the last in the file, where no following header triggers
    // the insertion.
    if (inDefaults && !written) {
        out.push_back(entry);
        written = true;
    }
    if (!sectionSeen) {
        // Sets the new section off with a blank line, unless the text is empty or already ends
        // with one.
        if (!out.empty() && !out.back().empty()) out.push_back("");
        out.push_back(kDefaultsSection);
        out.push_back(entry);
    }
    std::string text;
    for (const std::string& line : out)
        text += line + "\n";
    return text;
}

}  // namespace App
