// The page title proposed for a dropped web address, from the page's text.
#include "editing/page_title.h"

#include <gtest/gtest.h>

namespace {

TEST(PageTitleTest, TitleIsTrimmedAndCleaned) {
    EXPECT_EQ(Editing::titleOfPage("<html><TITLE>  My_Bank&#8217;s  home\t </Title>"),
              "My-Bank's home");
    EXPECT_EQ(Editing::cleanText("a\x01"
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
