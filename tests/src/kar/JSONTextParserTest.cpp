/*
 * Checks how a page text in JSON becomes a list of timed units, and how a malformed one is
 * refused. Small pages are built in memory and handed to the parser either as a JSON value or as
 * raw bytes; the bytes path also copes with a byte order mark and reports a fault. Each resulting
 * record is flattened to one line, so that text, event name and line break flag are compared
 * together. The last test runs the shipped files through the same bytes path.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>
#include "kar/data/JSONTextParser.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/FileSystem.h"

namespace {

// A page text of the given units, each {"word", time, start, length}.
nlohmann::json pageOf(const std::vector<nlohmann::json>& entries) {
    // The array is created explicitly, so that a page without entries still has an array under
    // "wordTiming".
    nlohmann::json page = {{"text", "The red kite."}, {"wordTiming", nlohmann::json::array()}};
    for (const auto& e : entries) page["wordTiming"].push_back(e);
    return page;
}
nlohmann::json entry(const std::string& word, nlohmann::json time = 0.5, int start = 0, int length = 3) {
    return {{"word", word}, {"time", time}, {"start", start}, {"length", length}};
}

// The record as one line: text|event name or -|line break flag.
std::string row(const TextBlockVO& b) {
    // The name gets a leading "@", so an event with an empty name reads "@" and stays distinct
    // from no event, "-". A trailing "!" betrays a name held without the event flag; no expected
    // row contains one.
    return b.text + "|" + (b.placeForEvent ? "@" + b.KeyframeWord.value_or("<none>") : "-") + "|" +
           (b.placeForLineBreak ? "#" : "-") + (b.KeyframeWord && !b.placeForEvent ? "!" : "");
}

} // namespace

TEST(JSONTextParserTest, MarkersFollowTheWorkedExample) {
    const std::string open = "\xE2\x80\x9C"; // an opening quotation mark
    struct Case {
        std::string word, expected;
    };
    // Only the first "@name@" is taken, wherever it stands in the word: "a@b@c" gives text "ac"
    // and event "b", while in "@a b_9@x@second@" the second pair stays in the text. Blanks, digits
    // and underscores may be part of a name, a hyphen may not. The name may be empty, so "@@@x@"
    // uses up its first two characters and keeps "@x@". Each "#" is removed, and one is enough to
    // set the flag.
    for (const auto& c : {Case{"The red", "The red|-|-"}, Case{"#kite", "kite|-|#"},
                          Case{open + "@start@Look,", open + "Look,|@start|-"},
                          Case{"\"@start@Look,", "\"Look,|@start|-"}, Case{"#@rain@up there", "up there|@rain|#"},
                          Case{"@@hello", "hello|@|-"}, Case{"one#two#", "onetwo#|-|#"},
                          Case{"@a b_9@x@second@", "x@second@|@a b_9|-"}, Case{"@not-a-name@ ok", "@not-a-name@ ok|-|-"},
                          Case{"a@b@c", "ac|@b|-"}, Case{"@@@x@", "@x@|@|-"}, Case{"", "|-|-"}}) {
        SCOPED_TRACE(c.word);
        auto page = JSONTextParser::parseJSON(pageOf({entry(c.word)}));
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(page->textBlockList.size(), 1u);
        EXPECT_EQ(row(*page->textBlockList[0]), c.expected);
    }
}

TEST(JSONTextParserTest, FieldsAreTakenAsTheyStand) {
    // Null time is 0; times going back stay; start and length are kept even where they disagree with "text".
    auto page = JSONTextParser::parseJSON(pageOf({entry("The", nullptr, 0, 3), entry("#red", 2.125, 40, 99),
                                                  entry("kite.", 1.5, -7, 5)}));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->text, "The red kite.");
    ASSERT_EQ(page->textBlockList.size(), 3u);
    const auto& b = page->textBlockList;
    EXPECT_DOUBLE_EQ(b[0]->textBlockStartTime, 0.0);
    EXPECT_DOUBLE_EQ(b[1]->textBlockStartTime, 2.125);
    EXPECT_DOUBLE_EQ(b[2]->textBlockStartTime, 1.5);
    // The page text has 13 characters, so start 40 with length 99 and start -7 lie outside it.
    // They are neither clipped nor refused, and code that cuts the text by them has to check the
    // range itself.
    EXPECT_EQ(b[1]->startIndex, 40);
    EXPECT_EQ(b[1]->length, 99);
    EXPECT_EQ(b[2]->startIndex, -7);
    EXPECT_FALSE(b[0]->KeyframeWord.has_value());
    EXPECT_TRUE(b[1]->placeForLineBreak);

    // A page with no units is valid, unlike one whose "wordTiming" is missing or not an array.
    auto empty = JSONTextParser::parseJSON(pageOf({}));
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->textBlockList.empty());
}

TEST(JSONTextParserTest, ByteOrderMarkAndMemberOrderChangeNothing) {
    const std::string plain =
        R"({"text":"Up.","wordTiming":[{"word":"#@start@Up.","time":0.25,"start":0,"length":3}]})";
    // EF BB BF is the UTF-8 byte order mark; the raw literal after it continues the same string.
    const std::string reordered =
        "\xEF\xBB\xBF" R"({"wordTiming":[{"length":3,"start":0,"time":0.25,"word":"#@start@Up."}],"text":"Up."})";
    auto a = JSONTextParser::parseBytes(plain);
    auto b = JSONTextParser::parseBytes(reordered);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->text, b->text);
    ASSERT_EQ(b->textBlockList.size(), 1u);
    EXPECT_EQ(row(*a->textBlockList[0]), row(*b->textBlockList[0]));
    EXPECT_EQ(row(*b->textBlockList[0]), "Up.|@start|#");
    EXPECT_DOUBLE_EQ(b->textBlockList[0]->textBlockStartTime, 0.25);
}

TEST(JSONTextParserTest, MalformedTextsAreRefusedWithTheirFault) {
    struct Case {
        std::string bytes, fault;
    };
    // The inside of a valid entry without its braces. With it as entry 0, the faulty entry comes
    // second and the message has to name index 1.
    const std::string good = R"("word":"a","time":1,"start":0,"length":1)";
    for (const auto& c : {
             Case{"", "not JSON"},
             Case{"{\"text\":\"a\",", "not JSON"},
             Case{"\xEF\xBB\xBF", "not JSON"},
             Case{"[1,2]", "not a JSON object"},
             Case{R"({"wordTiming":[]})", "\"text\" missing"},
             Case{R"({"text":3,"wordTiming":[]})", "\"text\" missing or not a string"},
             Case{R"({"text":"a"})", "\"wordTiming\" missing"},
             Case{R"({"text":"a","wordTiming":{}})", "\"wordTiming\" missing or not an array"},
             Case{R"({"text":"a","wordTiming":[7]})", "entry 0 of \"wordTiming\" is not an object"},
             Case{R"({"text":"a","wordTiming":[{)" + good + R"(},{"time":1,"start":0,"length":1}]})",
                  "entry 1 of \"wordTiming\": \"word\" missing"},
             Case{R"({"text":"a","wordTiming":[{"word":"a","time":"1.5","start":0,"length":1}]})",
                  "\"time\" missing or neither a number nor null"},
             Case{R"({"text":"a","wordTiming":[{"word":"a","start":0,"length":1}]})",
                  "\"time\" missing or neither a number nor null"},
             Case{R"({"text":"a","wordTiming":[{"word":"a","time":1,"length":1}]})", "\"start\" missing"},
             Case{R"({"text":"a","wordTiming":[{"word":"a","time":1,"start":0,"length":1.5}]})",
                  "\"length\" missing or not an integer"},
         }) {
        SCOPED_TRACE(c.bytes);
        std::string fault;
        EXPECT_EQ(JSONTextParser::parseBytes(c.bytes, &fault), nullptr);
        // Just a part of the message is looked for, and the whole message is printed when that
        // part is absent.
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

// The shipped texts of both voices parse, carry no marker characters in
// their display text, and never put a line end on their last unit.
TEST(JSONTextParserTest, EveryShippedPageTextParses) {
    // Ten pages in two voices make 20 files. An assertion that fails ends the test at that file,
    // whose name the trace gives.
    for (int page = 1; page <= 10; ++page) {
        for (const char* voice : {"", "_F"}) {
            const std::string name = "PAGE" + std::to_string(page) + voice;
            SCOPED_TRACE(name);
            auto bytes = rt::FileSystem::readText("app:/assets/data/text/" + name + ".json");
            ASSERT_TRUE(bytes.has_value());
            std::string fault;
            auto parsed = JSONTextParser::parseBytes(*bytes, &fault);
            ASSERT_NE(parsed, nullptr) << fault;
            ASSERT_GE(parsed->textBlockList.size(), 16u);
            for (const auto& b : parsed->textBlockList) {
                EXPECT_EQ(b->text.find_first_of("@#"), std::string::npos) << b->text;
                EXPECT_FALSE(b->text.empty());
            }
            // The flag closes a line after its unit. On the last unit it would call for a further
            // line with nothing in it, and a reading that shows one line at a time would have no
            // unit to turn to it for.
            EXPECT_FALSE(parsed->textBlockList.back()->placeForLineBreak);
        }
    }
}
