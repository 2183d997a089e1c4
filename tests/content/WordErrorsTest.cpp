/*
 * Checks how text is split into comparable words and how two word lists are aligned. The alignment
 * cases run both sides through words() first, so a change to the splitting can show up in the edit
 * counts too.
 */
#include "content/WordErrors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using content::WordErrors;

TEST(WordErrorsTest, PrintedTextAndHeardWordsCompare)
{
    // Case, quotes and the bar disappear and a hyphen splits a word, while an apostrophe inside a
    // word stays: 'house' loses its quotes but i'll keeps its mark.
    EXPECT_EQ(WordErrors::words("\"Then I'll huff, | and I'll PUFF!\" Sniff-Sniff's 'house'."),
        (std::vector<std::string>{"then", "i'll", "huff", "and", "i'll", "puff", "sniff", "sniff's", "house"}));
    EXPECT_TRUE(WordErrors::words(" -- ! ").empty());
}

TEST(WordErrorsTest, CountsTheFewestEditsAndWhichWordsWereHeard)
{
    struct Case {
        const char* reference;
        const char* heard;
        std::size_t substitutions, deletions, insertions;
        std::vector<bool> recognised;
    };
    // recognised has one flag per reference word. Inserted words get none, so "come on in now"
    // still gives two flags, and an empty reference gives an empty list.
    for (const Case& c : {
             Case{"little pig little pig", "little pig little pig", 0, 0, 0, {true, true, true, true}},
             Case{"then i'll huff", "then i have", 2, 0, 0, {true, false, false}},
             Case{"the big bad wolf", "the wolf", 0, 2, 0, {true, false, false, true}},
             Case{"come in", "come on in now", 0, 0, 2, {true, true}},
             Case{"chin chin", "", 0, 2, 0, {false, false}},
             Case{"", "huff", 0, 0, 1, {}},
         }) {
        SCOPED_TRACE(std::string(c.reference) + " / " + c.heard);
        const auto a = WordErrors::align(WordErrors::words(c.reference), WordErrors::words(c.heard));
        EXPECT_EQ(a.substitutions, c.substitutions);
        EXPECT_EQ(a.deletions, c.deletions);
        EXPECT_EQ(a.insertions, c.insertions);
        EXPECT_EQ(a.recognised, c.recognised);
    }
}
