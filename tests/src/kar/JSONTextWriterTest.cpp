/*
 * Sends pages through JSONTextWriter::write and back through JSONTextParser::parseBytes and
 * compares both sides as flat strings built by rows(). One test takes page texts from the app's
 * assets; the other builds a page by hand to pin the written form of markers, times and a broken
 * byte. Both go through reparsed(), which reports the parser's fault but may still return null, so
 * its callers assert before they dereference.
 */
#include <gtest/gtest.h>
#include <string>
#include "kar/data/JSONTextParser.h"
#include "kar/data/JSONTextWriter.h"
#include "kar/data/TextPageVO.h"
#include "runtime/io/FileSystem.h"

namespace {

// Every field of every record, one line a unit.
std::string rows(const TextPageVO& page) {
    std::string out = page.text + "\n";
    // An absent KeyframeWord prints "-" and an empty one "@", so mixing up the two shows as a
    // difference.
    for (const auto& b : page.textBlockList)
        out += b->text + "|" + (b->KeyframeWord ? "@" + *b->KeyframeWord : "-") + "|" + (b->placeForEvent ? "e" : "-") +
               (b->placeForLineBreak ? "#" : "-") + "|" + std::to_string(b->textBlockStartTime) + "|" +
               std::to_string(b->startIndex) + "+" + std::to_string(b->length) + "\n";
    return out;
}

std::shared_ptr<TextPageVO> reparsed(const TextPageVO& page) {
    std::string fault;
    auto again = JSONTextParser::parseBytes(JSONTextWriter::write(page), &fault);
    EXPECT_TRUE(again) << fault;
    return again;
}

} // namespace

TEST(JSONTextWriterTest, EveryShippedPageTextReadsBackAsItWas) {
    for (const char* name : {"PAGE1", "PAGE3_F", "PAGE9", "PAGE10_F"}) {
        auto page = JSONTextParser::parseBytes(*rt::FileSystem::readText(std::string("app:/assets/data/text/") + name + ".json"));
        ASSERT_TRUE(page) << name;
        auto again = reparsed(*page);
        ASSERT_TRUE(again) << name;
        EXPECT_EQ(rows(*again), rows(*page)) << name;
    }
}

TEST(JSONTextWriterTest, MarkersGoWhereTheParserFindsThem) {
    TextPageVO page;
    // The literal is split after \x9C because a hex escape takes in every hex digit that follows,
    // and the C of Curly is one.
    page.text = "\"Quote\" \xE2\x80\x9C" "Curly and \xFF";
    auto add = [&](std::string text, std::optional<std::string> event, bool lineEnd, double time) {
        auto b = std::make_shared<TextBlockVO>();
        b->text = std::move(text);
        b->KeyframeWord = std::move(event);
        b->placeForEvent = b->KeyframeWord.has_value();
        b->placeForLineBreak = lineEnd;
        b->textBlockStartTime = time;
        page.textBlockList.push_back(b);
    };
    add("\"Quote\"", "start", true, 1.23449);
    add("\xE2\x80\x9C" "Curly", "", false, 2);
    add("and", std::nullopt, true, 0);
    const std::string written = JSONTextWriter::write(page);
    // The line-break # comes first, then the opening quotation mark, then the event between two @
    // signs.
    EXPECT_NE(written.find(R"("word":"#\"@start@Quote\"")"), std::string::npos) << written;
    EXPECT_NE(written.find("\"word\":\"\xE2\x80\x9C@@Curly\""), std::string::npos) << written;
    EXPECT_NE(written.find(R"("time":1.234)"), std::string::npos) << written;
    auto again = reparsed(page);
    ASSERT_TRUE(again);
    // The byte that is no UTF-8 comes back as a replacement character; the rest as it was.
    page.text = "\"Quote\" \xE2\x80\x9C" "Curly and \xEF\xBF\xBD";
    page.textBlockList[0]->textBlockStartTime = 1.234;
    EXPECT_EQ(rows(*again), rows(page));
}
