// The two bookmark formats read into links: folders to subcategories, the
// links a line gives, names and addresses.
#include "transfer/import/bookmark_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Joins name, address and subcategory with bars, so one vector comparison checks the values, order
// and number of the links.
Strings links(const Transfer::ParsedBookmarks& parsed) {
    Strings out;
    for (const auto& l : parsed.links)
        out.push_back(l.name + "|" + l.address + "|" + l.subCategory);
    return out;
}

std::string heading(const std::string& name) {
    return "<DT><H3 ADD_DATE=\"1\">" + name + "</H3>\n";
}
// Without an address, one is built from the raw name, so an entity in the name lands in the HREF
// too and must be decoded in both places.
std::string link(const std::string& name, const std::string& address = "") {
    return "<DT><A HREF=\"" + (address.empty() ? "https://" + name + ".example/" : address) +
           "\" ADD_DATE=\"1\">" + name + "</A>\n";
}

// A subcategory keeps the two innermost headings: a link in Bookmarks, News, Local gives
// News/Local, and one directly under Bookmarks gives "Bookmarks/" with an empty second part. Four
// lists open but five close; the surplus close must not lose the outermost heading, so "after"
// still falls under Bookmarks.
TEST(WebBookmarks, FoldersNestAsTheirListsOpenAndClose) {
    const auto parsed = Transfer::parseWebBookmarks(
        link("before") + "<H1>Bookmarks</H1>\n<DL><p>\n" + link("top") + heading("News") +
        "<DL><p>\n" + link("news") + heading("Local") + "<DL><p>\n" + link("local") +
        "</DL><p>\n</DL><p>\n" + link("back") + heading("Tools") + "<DL><p>\n" + link("tools") +
        "</DL><p>\n</DL>\n</DL>\n</DL>\n" + link("after"));
    EXPECT_EQ(
        links(parsed),
        (Strings{"before|https://before.example/|", "top|https://top.example/|Bookmarks/",
                 "news|https://news.example/|Bookmarks/News",
                 "local|https://local.example/|News/Local", "back|https://back.example/|Bookmarks/",
                 "tools|https://tools.example/|Bookmarks/Tools",
                 "after|https://after.example/|Bookmarks/"}));
    // The seven links count as records; the headings and list tags do not.
    EXPECT_EQ(parsed.recordsChecked, 7);
}

// A rule before a DT must not hide the heading or link behind it, and two links on one physical
// line must both be found.
TEST(WebBookmarks, EachDTStartsALineOfItsOwn) {
    const auto parsed = Transfer::parseWebBookmarks(
        "<H1>M</H1>\n<DL><p>\n    <HR>    <DT><H3>After Rule</H3>\n    <DL><p>\n"
        "<HR><DT><A HREF=\"https://a.example/\">A</A><DT><A HREF=\"https://b.example/\">B</A>\n");
    EXPECT_EQ(links(parsed),
              (Strings{"A|https://a.example/|M/After Rule", "B|https://b.example/|M/After Rule"}));
}

TEST(WebBookmarks, WhatALinkLineGives) {
    struct Case {
        const char* what;
        std::string line;
        Strings expected;
        // Counted apart from the links: an address of an unaccepted scheme is not counted at all,
        // while a web link with no closing quote or no name counts as checked yet gives no link.
        int checked;
    };
    const Case cases[] = {
        {"entities in the name",
         link("News &amp; Views"),
         {"News & Views|https://News & Views.example/|"},
         1},
        {"two ampersands go", link("A &amp;&amp; B", "https://x/"), {"A  B|https://x/|"}, 1},
        {"escapes in the address",
         link("Q", "https://q.example/?a=1&amp;b=&lt;2&gt;&quot;&#39;"),
         {"Q|https://q.example/?a=1&b=<2>\"'|"},
         1},
        {"http", link("P", "http://p.example/"), {"P|http://p.example/|"}, 1},
        {"lower-case tags",
         "<dt><a href=\"https://l.example/\">low</a>\n",
         {"low|https://l.example/|"},
         1},
        {"place link", link("Recent", "place:sort=12"), {}, 0},
        {"script link", link("Share", "javascript:void(0)"), {}, 0},
        {"file-transfer link", link("F", "ftp://f.example/"), {}, 0},
        {"no closing quote", "<DT><A HREF=\"https://x.example/>X</A>\n", {}, 1},
        {"no name", "<DT><A HREF=\"https://x.example/\"></A>\n", {}, 1},
        {"no closing tag: the rest of the line",
         "<DT><A HREF=\"https://x.example/\">Rest",
         {"Rest|https://x.example/|"},
         1},
        {"only the first of two",
         "<A HREF=\"https://1.example/\">1</A> <A HREF=\"https://2.example/\">2</A>",
         {"1|https://1.example/|"},
         1},
        {"sixty characters",
         link(std::string(70, 'n'), "https://n/"),
         {std::string(60, 'n') + "|https://n/|"},
         1},
    };
    for (const Case& c : cases) {
        // Names the failing case; the EXPECT checks let the remaining cases run.
        SCOPED_TRACE(c.what);
        const auto parsed = Transfer::parseWebBookmarks(c.line);
        EXPECT_EQ(links(parsed), c.expected);
        EXPECT_EQ(parsed.recordsChecked, c.checked);
    }
}

// The slash separates the two parts of a subcategory, so one inside a heading is dropped: Dev/Ops
// becomes DevOps, and the final slash comes from the empty second part.
TEST(WebBookmarks, HeadingsLoseSlashesAndDecodeEntities) {
    const auto parsed =
        Transfer::parseWebBookmarks("<H1>Dev/Ops &amp; Co</H1>\n<DL>\n" + link("x", "https://x/"));
    EXPECT_EQ(links(parsed), Strings{"x|https://x/|DevOps & Co/"});
}

// Lines end in CR; a tab makes a line a bookmark. Work and Tools & Tips become the two parts and
// the third plain line, Mail, changes nothing. After the blank line the next two plain lines take
// over, leaving no trace of Reading.
TEST(URLManagerPro, FolderLinesAndBookmarkLines) {
    const auto parsed = Transfer::parseURLManagerPro(
        "Work\rTools & Tips\rMail\rWiki\thttps://wiki/\tnote\rReading\r\rA&&B &amp; C/D\r"
        "Travel\rName only\t\r\tno-name\rGuide &amp; Map\tgopher://g/\r");
    // Folder names turn ampersands into "and" without decoding entities, hence "andamp;", while
    // bookmark names are decoded. The gopher address is kept, unlike in web bookmarks.
    EXPECT_EQ(links(parsed), (Strings{"Wiki|https://wiki/|Work/Tools and Tips",
                                      "Guide & Map|gopher://g/|AandB andamp; CD/Travel"}));
    // Every line counts here, including folders, the blank one and the two bookmarks lacking a
    // name or address.
    EXPECT_EQ(parsed.recordsChecked, 11);
}

}  // namespace
