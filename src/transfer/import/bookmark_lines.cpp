/*
 * Turns the text of a bookmark file into links with a name, an address and a subcategory, and
 * counts the records seen. parseWebBookmarks cuts lines into entries and feeds them in file order
 * to one HtmlReader, which carries the folder state from entry to entry. parseURLManagerPro reads
 * tab-separated lines, in which a non-empty line without a tab names a folder. Both drop a link
 * whose name or address comes out empty, though it still counts as checked.
 */
#include "transfer/import/bookmark_lines.h"

#include <cstring>

#include "framework/text.h"
#include "framework/text_file_reader.h"
#include "util/import_texts.h"

namespace Transfer {
namespace {

constexpr size_t npos = std::string_view::npos;

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// A tag in a line, letter case aside. Every tag looked for starts with "<"
// and is ASCII, and no other character folds to its letters, so comparing
// ASCII letters alone finds what the framework's search would.
size_t findTag(std::string_view text, std::string_view tag, size_t from = 0) {
    while (from < text.size()) {
        const void* at = std::memchr(text.data() + from, tag[0], text.size() - from);
        if (!at) return npos;
        const size_t i = static_cast<size_t>(static_cast<const char*>(at) - text.data());
        // Later starts would have even less room, so the search can end; this also keeps text[i +
        // k] within range.
        if (text.size() - i < tag.size()) return npos;
        size_t k = 1;
        while (k < tag.size() && asciiLower(text[i + k]) == asciiLower(tag[k]))
            ++k;
        if (k == tag.size()) return i;
        from = i + 1;
    }
    return npos;
}

// Pairs vanish and a single ampersand stays: "a&&&b" becomes "a&b".
std::string withoutDoubleAmpersands(std::string text) {
    while (text.find("&&") != std::string::npos)
        text = fw::replaceAllExact(text, "&&", "");
    return text;
}

// A name read from a file: its entities decoded, "&&" gone, 60 characters.
std::string linkName(std::string_view raw) {
    // Decoding comes first, so that a pair written as entities is removed as well; the cut comes
    // last, so that the limit counts decoded characters.
    return fw::left(withoutDoubleAmpersands(Module1::decodeEntities(std::string(raw))), 60);
}

// A physical line cut before each "<DT>": one browser writes a separator
// and the next entry on one line.
std::vector<std::string_view> entryLines(std::string_view line) {
    // "<HR><DT>a<DT>b" gives "<HR>", "<DT>a" and "<DT>b". A tag at position 0 is skipped as a cut,
    // since it would only yield an empty first piece.
    std::vector<std::string_view> pieces;
    size_t start = 0;
    size_t at = findTag(line, "<DT>");
    if (at == 0) at = findTag(line, "<DT>", 4);
    while (at != npos) {
        pieces.push_back(line.substr(start, at - start));
        start = at;
        at = findTag(line, "<DT>", at + 4);
    }
    pieces.push_back(line.substr(start));
    return pieces;
}

class HtmlReader {
public:
    explicit HtmlReader(ParsedBookmarks& out) : out_(out) {}

    void line(std::string_view text) {
        // The heading is read before the list tag, so "<H3>News</H3><DL>" in one entry opens the
        // folder News.
        heading(text);
        if (link(text)) return;
        listTag(text);
    }

private:
    void heading(std::string_view text) {
        // "<HR>" matches as well, which is why lines are cut at "<DT>" first: uncut,
        // "<HR><DT><H3>News</H3>" would give the heading "<DT><H3>News".
        const size_t h = findTag(text, "<H");
        if (h == npos) return;
        const size_t close = text.find('>', h + 2);
        if (close == npos) return;
        std::string_view rest = text.substr(close + 1);
        // With no "</H" the rest of the line is the heading.
        const size_t end = findTag(rest, "</H");
        if (end != npos) rest = rest.substr(0, end);
        std::string name = withoutDoubleAmpersands(Module1::decodeEntities(std::string(rest)));
        // "/" separates the two levels of a subcategory, so a name must not contain one.
        pending_ = fw::replaceAllExact(name, "/", "");
    }

    bool link(std::string_view text) {
        const size_t p = findTag(text, "<A HREF=\"http");
        if (p == npos) return false;
        // Counted before the entry is checked further. The early returns below still give true, so
        // an unfinished link is not searched for list tags.
        ++out_.recordsChecked;
        const size_t start = p + 9;
        const size_t quote = text.find('"', start);
        if (quote == npos) return true;
        const std::string_view address = text.substr(start, quote - start);
        const size_t close = text.find('>', quote + 1);
        if (close == npos) return true;
        std::string_view name = text.substr(close + 1);
        // With no "</A>" the rest of the line is the name.
        const size_t end = findTag(name, "</A>");
        if (end != npos) name = name.substr(0, end);
        BookmarkLink found{linkName(name), decodeAddressEscapes(address), subCategory_};
        if (!found.name.empty() && !found.address.empty()) out_.links.push_back(std::move(found));
        return true;
    }

    // The subcategory is made of the two innermost levels. Headings Main, News and Sport, each
    // followed by "<DL>", give "Main/", "Main/News" and "News/Sport"; a "</DL>" then returns to
    // "Main/News".
    void listTag(std::string_view text) {
        if (findTag(text, "<DL>") != npos) {
            if (!pending_.empty()) {
                ++depth_;
                // The first folder raises the depth to 1 while no level exists, so it is set back
                // to index 0. A later sibling overwrites the entry at its depth.
                if (depth_ >= levels_.size()) {
                    levels_.push_back(pending_);
                    depth_ = levels_.size() - 1;
                } else {
                    levels_[depth_] = pending_;
                }
            }
            pending_.clear();
        } else if (findTag(text, "</DL>") != npos) {
            // Surplus closing tags leave the depth at 0.
            if (depth_ > 0) --depth_;
        } else {
            return;
        }
        if (depth_ < levels_.size()) {
            subCategory_ =
                depth_ >= 1 ? levels_[depth_ - 1] + "/" + levels_[depth_] : levels_[0] + "/";
        }
    }

    ParsedBookmarks& out_;
    std::vector<std::string> levels_;
    size_t depth_ = 0;
    std::string pending_;
    std::string subCategory_;
};

// Unlike in link names, a run of ampersands shrinks to one, which is then spelt out: "R&&D"
// becomes "RandD".
std::string folderName(const std::string& line) {
    std::string name = line;
    while (name.find("&&") != std::string::npos)
        name = fw::replaceAllExact(name, "&&", "&");
    name = fw::replaceAllExact(name, "&", "and");
    return fw::replaceAllExact(name, "/", "");
}

}  // namespace

std::string decodeAddressEscapes(std::string_view address) {
    if (address.find('&') == npos) return std::string(address);
    static const struct {
        std::string_view escape;
        char character;
    } kEscapes[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&#39;", '\''}};
    std::string out;
    out.reserve(address.size());
    // One pass that does not rescan its output, so "&amp;lt;" becomes "&lt;" and not "<". An
    // ampersand that starts no listed escape is copied, as in "?a=1&b=2".
    for (size_t i = 0; i < address.size();) {
        bool replaced = false;
        if (address[i] == '&') {
            for (const auto& e : kEscapes) {
                if (address.substr(i, e.escape.size()) == e.escape) {
                    out += e.character;
                    i += e.escape.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out += address[i++];
    }
    return out;
}

ParsedBookmarks parseWebBookmarks(std::string_view text) {
    ParsedBookmarks parsed;
    HtmlReader reader(parsed);
    for (const std::string_view line : fw::splitLines(text))
        for (const std::string_view entry : entryLines(line))
            reader.line(entry);
    return parsed;
}

ParsedBookmarks parseURLManagerPro(std::string_view text) {
    ParsedBookmarks parsed;
    std::string subCategory;
    bool afterFolder = false;
    for (const std::string_view view : fw::splitLines(text)) {
        const std::string line(view);
        if (!line.empty() && line.find('\t') == std::string::npos) {
            const std::string name = folderName(line);
            // The first folder line after a link or an empty line starts a new subcategory, and
            // one directly below it adds the second level: "Work" then "Tools" gives "Work/Tools".
            // A third in a row changes nothing.
            if (!afterFolder) {
                subCategory = name;
            } else if (subCategory.find('/') == std::string::npos) {
                subCategory += "/" + name;
            }
            afterFolder = true;
        } else {
            afterFolder = false;
        }
        // Every line counts here, folder and empty lines included, whereas the HTML reader counts
        // links alone.
        ++parsed.recordsChecked;
        BookmarkLink link{linkName(fw::nthField(line, "\t", 1)), fw::nthField(line, "\t", 2),
                          subCategory};
        if (!link.name.empty() && !link.address.empty()) parsed.links.push_back(std::move(link));
    }
    return parsed;
}

}  // namespace Transfer
