// The page title proposed for a dropped web address, from the page's text.
#include "editing/page_title.h"
#include "util/import_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/text.h"

namespace {

// The clean-up as first written, character by character with the framework's
// text helpers: slow on large pages, but plainly what the steps say. The
// quicker one must give the same text.
std::string referenceCleanText(const std::string& text) {
    std::string kept;
    for (int64_t i = 1; i <= fw::len(text); ++i) {
        const std::string c = fw::mid(text, i, 1);
        if (fw::asc(c) >= 32) kept += c;
    }
    kept = fw::replaceAll(kept, "&#8217;", "'");
    kept = fw::replaceAll(kept, "_", "-");
    while (fw::inStrExact(1, kept, "  ") > 0)
        kept = fw::replaceAllExact(kept, "  ", " ");
    return kept;
}

TEST(PageTitleTest, TheCleanUpGivesWhatTheStepsGive) {
    const std::string cases[] = {
        "",
        "plain title",
        "  leading and trailing  ",
        "a  b   c    d                 e",  // runs of every length
        " \t \r\n \x01 ",                   // controls between blanks
        "a\x01\x02\x1F b\x7F c",            // DEL is kept
        std::string("nul\0inside", 11),
        "My_Bank__Home_",
        "Bank&#8217;s &#8217;&#8217; &#8216; &#8217",
        "&#82\x01"
        "17;",  // an entity joined by a dropped control
        "&&#8217;;",
        "_ _&#8217;_ _",
        "caf\xC3\xA9  cr\xC3\xA8me_br\xC3\xBBl\xC3\xA9"
        "e",
        "\xE2\x80\x99 \xE2\x80\x93 \xF0\x9F\x94\x91  key",
        "stray \xC3 lead \x80 trail \xC3\x01 cut \xE2\x82\x01 end",
        "\xFF\xFE  \xC0\xAF overlong",
        "<b>Tags</b> &amp; entities&nbsp;kept",
        "\x7F\x7F  \x1B[0m",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(Module1::cleanText(text), referenceCleanText(text)) << text;

    // A longer page of all of them, with blanks between.
    std::string page;
    for (int round = 0; page.size() < 10'000; ++round) {
        page += cases[round % std::size(cases)];
        page += std::string(round % 7, ' ');
    }
    EXPECT_EQ(Module1::cleanText(page), referenceCleanText(page));
}

TEST(PageTitleTest, TitleIsTrimmedAndCleaned) {
    EXPECT_EQ(Editing::titleOfPage("<html><TITLE>  My_Bank&#8217;s  home\t </Title>"),
              "My-Bank's home");
    // Characters of several bytes before and inside the title.
    EXPECT_EQ(Editing::titleOfPage("<p>\xC3\xA9t\xC3\xA9</p><tItLe>\xC3\xBC  x</TITLE>"),
              "\xC3\xBC x");
    EXPECT_EQ(Module1::cleanText("a\x01"
                                 "b    c"),
              "ab c");
}

TEST(PageTitleTest, MissingOrMisplacedTagsGiveNoTitle) {
    EXPECT_EQ(Editing::titleOfPage("<title>no end"), "");
    EXPECT_EQ(Editing::titleOfPage("no start</title>"), "");
    EXPECT_EQ(Editing::titleOfPage("</title><title>x"), "");
    EXPECT_EQ(Editing::titleOfPage(""), "");
}

TEST(PageTitleTest, NoFetchWithoutASchemeSeparatorFromTheFourthCharacter) {
    EXPECT_EQ(Editing::fetchPageTitle("httpexample.com"), "");
    EXPECT_EQ(Editing::fetchPageTitle("ht://x"), "");
}

}  // namespace
