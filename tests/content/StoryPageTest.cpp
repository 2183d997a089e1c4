/*
 * Tests the path of a page from source text to narration. Parsing turns the source into units with
 * line ends and events, or throws an error that carries file, line and reason; the events are then
 * held against what the page's script waits for, first by name and count, then by time. The last
 * test runs the narrate tool as a separate process and checks that a page rejected at either stage
 * leaves its output files untouched.
 */
#include "content/PageScriptDemands.h"
#include "content/StoryError.h"
#include "content/StoryPage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

using content::StoryError;
using content::StoryPage;

TEST(StoryPageTest, MarksLineEndsAndEventsAsThePageTextWantsThem)
{
    // The "%" line and the blank line produce nothing, which leaves three lines with 2, 3 and 1
    // units. The line ends therefore fall on units 1 and 4.
    const StoryPage page = StoryPage::parse("% note\nOne | two words\n\n@start@\"Three | four,\" | five\n@page1wolf@six\n", "p.txt");
    ASSERT_EQ(page.units().size(), 6u);
    EXPECT_EQ(page.lineCount(), 3);
    EXPECT_TRUE(page.units()[1].lineEnd);
    EXPECT_TRUE(page.units()[4].lineEnd);
    EXPECT_FALSE(page.units()[5].lineEnd) << "no mark on the last unit, or an empty line would follow";
    EXPECT_TRUE(page.units()[2].hasEvent);
    EXPECT_EQ(page.units()[2].text, "\"Three");
    EXPECT_EQ(page.eventNames(), (std::vector<std::string>{"start", "page1wolf"}));
    EXPECT_EQ(page.text(), "One two words \"Three four,\" five six");
    EXPECT_EQ(page.lines(), (std::vector<std::string>{"One two words", "\"Three four,\" five", "six"}));
}

TEST(StoryPageTest, RejectsBadSourcesWithFileLineAndReason)
{
    struct Case {
        const char* source;
        int line;
        const char* reason;
    };
    // Apart from the two-line case, each source has three lines, so the line count cannot be the
    // reason for its rejection. The overlong line joins to 57 characters. The last three cases end
    // a unit in "the", "A" or "his", which shows that such words must stay with what follows,
    // whatever their case.
    const Case cases[] = {
        {"x\nb @start@c\nd\n", 2, "must open the unit"},
        {"x\n@start c\nd\n", 2, "not closed"},
        {"x\n@st-art@c\nd\n", 2, "letters, digits"},
        {"x\nb\n@start@c @x@\n", 3, "more than one"},
        {"x\nb#\nc\n", 2, "'#'"},
        {"x | | b\nc\nd\n", 1, "empty unit"},
        {"x\none two three four\nc\n", 2, "4 words"},
        {"x\nsomething long | enough to spill | over the edge | of the cloud\nc\n", 2, "does not fit"},
        {"x\nb\n", 2, "2 lines"},
        {"x\nbut the | brick house\nc\n", 2, "belongs to the next"},
        {"x\nb\nin A | cart\n", 3, "belongs to the next"},
        {"x\nbricks in his | barrow\nc\n", 2, "belongs to the next"},
    };
    for (const Case& c : cases) {
        try {
            StoryPage::parse(c.source, "bad.txt");
            ADD_FAILURE() << "accepted: " << c.source;
        } catch (const StoryError& e) {
            EXPECT_EQ(e.file(), "bad.txt");
            EXPECT_EQ(e.line(), c.line) << c.source;
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
            // The full message must open with file, line and a colon, in addition to the separate
            // fields checked above.
            EXPECT_EQ(std::string(e.what()).rfind("bad.txt:" + std::to_string(c.line) + ": ", 0), 0u);
        }
    }
}

TEST(StoryPageTest, EventsMustMatchThePageScript)
{
    const StoryPage page = StoryPage::parse("@start@x\nb\n@start@c\n", "p.txt");
    EXPECT_NO_THROW(page.requireEvents({"start", "start"}));
    try {
        page.requireEvents({"start", "start", "page1wolf"});
        ADD_FAILURE();
    } catch (const StoryError& e) {
        EXPECT_NE(e.reason().find("2 event markers but its script waits for 3"), std::string::npos) << e.what();
    }
    try {
        page.requireEvents({"start", "sniffrunaway"});
        ADD_FAILURE();
    } catch (const StoryError& e) {
        // A wrong name is reported at the marker that differs, not at the start of the page.
        EXPECT_EQ(e.line(), 3);
        EXPECT_NE(e.reason().find("\"sniffrunaway\""), std::string::npos) << e.what();
    }
    try {
        page.requireEvents({"start"});
        ADD_FAILURE();
    } catch (const StoryError& e) {
        EXPECT_EQ(e.line(), 3) << "the surplus marker is named";
    }
}

TEST(StoryPageTest, ScriptDemandsCountTheEventsOfEveryPage)
{
    const std::pair<const char*, std::size_t> counts[] = {{"Page1", 3}, {"Page2", 1}, {"Page3", 1}, {"Page4", 4}, {"Page5", 2},
        {"Page6", 5}, {"Page7", 4}, {"Page8", 4}, {"Page9", 4}, {"Page10", 0}};
    for (const auto& [page, n] : counts) {
        EXPECT_EQ(content::PageScriptDemands::eventNames(page).size(), n) << page;
    }
    EXPECT_EQ(content::PageScriptDemands::eventNames("Page6").back(), "sniffrunaway");
    EXPECT_EQ(content::PageScriptDemands::eventNames("Page7").back(), "sniffsnuffrunaway");
    EXPECT_EQ(content::PageScriptDemands::eventNames("Page1")[2], "page1wolf");
    // An acceptable timing gives an empty string, otherwise a message that opens with the
    // offending event. For Page1, moving only the second event from 10 to 16 s turns an accepted
    // timing into a rejected one.
    EXPECT_EQ(content::PageScriptDemands::checkTiming("Page7", {3.0, 10.0, 20.0, 25.0}).substr(0, 8), "event 2 ");
    EXPECT_EQ(content::PageScriptDemands::checkTiming("Page1", {3.0, 16.0, 20.0}).substr(0, 8), "event 2 ");
    EXPECT_EQ(content::PageScriptDemands::checkTiming("Page1", {3.0, 10.0, 20.0}), "");
}

namespace {

// Runs the narrate tool on `source` as page `page` in a fresh folder; returns its
// exit status and what it said on stderr.
int narrate(const std::filesystem::path& dir, const std::string& page, const std::string& source, std::string& message)
{
    const auto story = dir / (page + ".txt");
    // The temporary stream closes at the end of this statement, so the source is completely on
    // disk before the tool starts.
    std::ofstream(story) << source;
    const auto err = dir / "err.txt";
    // The same folder is passed for both directory arguments, so all output can be looked for in
    // one place. The quotes keep paths with spaces whole.
    const std::string cmd = std::string("'") + TANDREL_NARRATE_TOOL + "' '" + story.string() + "' " + page + " '" + dir.string() + "' '" + dir.string() + "' 2> '" + err.string() + "'";
    // system waits for the tool to finish, so the error file is complete when it is read below.
    const int rc = std::system(cmd.c_str());
    std::ifstream in(err);
    std::stringstream text;
    text << in.rdbuf();
    message = text.str();
    return rc;
}

} // namespace

TEST(StoryPageTest, NarrateStopsOnABadSourceAndNamesIt)
{
    const auto dir = std::filesystem::temp_directory_path() / ("narrate-bad-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string message;
    EXPECT_NE(narrate(dir, "Page2", "Sniff-Sniff | found straw.\n@start@Up it went.\n@start@He danced.\n", message), 0);
    EXPECT_NE(message.find((dir / "Page2.txt").string() + ":3: page has 2 event markers but its script waits for 1"), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(dir / "Page2.mp3")) << "nothing is written for a rejected page";

    // Events too close for the script's segments: the fault is found after reading
    // aloud, and the page's earlier files stay as they were.
    std::ofstream(dir / "Page7.mp3") << "old";
    // These four markers match the script in number and name, so the page passes the first check
    // and only the measured times can reject it.
    EXPECT_NE(narrate(dir, "Page7", "@start@One, two.\n@start@Three.\n@start@Four.\n@sniffsnuffrunaway@Five.\n", message), 0);
    EXPECT_NE(message.find((dir / "Page7.txt").string() + ":2: male narration: event 2 comes"), std::string::npos) << message;
    std::ifstream old(dir / "Page7.mp3");
    std::string kept;
    old >> kept;
    // The marker text written beforehand must survive, which proves that the old narration was not
    // overwritten.
    EXPECT_EQ(kept, "old");
    EXPECT_FALSE(std::filesystem::exists(dir / "PAGE7.json"));
    std::filesystem::remove_all(dir);
}
