/*
 * Parses a small page, writes it as page text JSON with given times and parses that again to check
 * marker placement, offsets and rounding. String escaping is tested directly.
 */
#include "content/PageTextWriter.h"
#include "content/StoryPage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

TEST(PageTextWriterTest, WritesMarkersWhereTheReaderLooksForThem)
{
    const auto page = content::StoryPage::parse("@start@\"Not now,\" | he said.\n@page1wolf@Wolf!\nThe end | of it.\n", "p.txt");
    const auto json = nlohmann::json::parse(content::PageTextWriter::toJson(page, {0.2, 0.9, 1.25, 2.0, 2.4567}));
    EXPECT_EQ(json["text"], "\"Not now,\" he said. Wolf! The end of it.");
    const auto& t = json["wordTiming"];
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(t[0]["word"], "\"@start@Not now,\"") << "the marker follows the opening quotation mark";
    EXPECT_EQ(t[1]["word"], "#he said.");
    EXPECT_EQ(t[2]["word"], "#@page1wolf@Wolf!") << "the line mark comes first";
    EXPECT_EQ(t[4]["word"], "of it.") << "no mark on the last unit";
    // Offsets refer to the joined text without markers: 10 characters of quotation, a space, 8 of
    // "he said." and a space put "Wolf!" at 20.
    EXPECT_EQ(t[2]["start"], 20);
    EXPECT_EQ(t[2]["length"], 5);
    // The given 2.4567 is rounded to three decimals.
    EXPECT_DOUBLE_EQ(t[4]["time"].get<double>(), 2.457);
}

TEST(PageTextWriterTest, EscapesWhatJsonCannotHoldAsItIs)
{
    EXPECT_EQ(content::PageTextWriter::escape("a \"b\" \\ c\n\x01"), "a \\\"b\\\" \\\\ c\\n\\u0001");
}
