// The packaged script data against the page scripts, one row per page, so
// a typo in the data file fails here.
#include <gtest/gtest.h>
#include "AppFixture.h"
#include "component/book/Book.h"
#include "component/book/PageScriptReader.h"

namespace {

// Flattens a script entry to one line so a test can compare it whole. A clip gives its name,
// frames, mode and, when it has one, its sound, as in "house_brick 1-13 interrupt" with no sound
// at the end.
std::string describe(const ScriptEntryVO& e) {
    if (e.isClip)
        return e.name + " " + std::to_string(e.startFrame) + "-" + std::to_string(e.finishFrame) + " " + e.mode +
               (e.sound.empty() ? "" : " " + e.sound);
    // The flag sits in its own field, so it is printed for a visibility entry alone, as in
    // "visibility wolf true".
    if (e.name == ScriptEntryVO::VISIBILITY) return e.name + " " + e.argument + (e.visible ? " true" : " false");
    // Other words print their argument only when there is one: "delay 250", but "start_read"
    // without a trailing space.
    return e.name + (e.argument.empty() ? "" : " " + e.argument);
}

// The nine counts are filled by position and share one type, so two swapped numbers in a row still
// compile and show up only as a failed comparison.
struct Row {
    const char* name;
    size_t objects, sounds, hide, onePlayed, notClicked, toggle, drag, dependency, entries;
    const char* textAlign;
    double pullX, pullY;
    // Both are in the form describe() returns. Entries between the first and the last are covered
    // here only by the entries count.
    const char* first;
    const char* last;
};

// Rows must stand in page order, since row i is checked against page i. Page5 reads as 7 objects,
// 1 sound, nothing hidden or one-played, 3 not clicked, no toggle, 3 drags, 3 dependencies and 19
// entries.
const Row ROWS[] = {
    {"Page1", 3, 3, 0, 0, 0, 0, 0, 0, 11, "center", 1615, 300, "wait_for_text stop_animation", "start_read"},
    {"Page2", 4, 4, 0, 0, 0, 0, 0, 0, 7, "center", 1615, 300,
     "pig1 1-115 interrupt animation/Pindlet p2 - 1 - sniff.mp3",
     "pig1 116-162 interrupt animation/Pindlet p2 - happy-sniff.mp3"},
    {"Page3", 4, 4, 0, 0, 0, 0, 0, 0, 6, "left", 965, 320,
     "pig1 1-50 interrupt animation/Pindlet p3 - cartwheel-forward.mp3",
     "pig1 51-147 interrupt animation/Pindlet p3 - 2 - sniff.mp3"},
    {"Page4", 4, 4, 0, 0, 0, 0, 0, 0, 10, "left", 1180, 300, "wait_for_text stop_animation",
     "pig 95-104 interrupt animation/Pindlet p4 - happy-snaff.mp3"},
    {"Page5", 7, 1, 0, 0, 3, 0, 3, 3, 19, "center", 1615, 300,
     "pig1 62-69 continue animation/Pindlet p5 - pigs-jump-one-by-one.mp3", "house_brick 1-13 interrupt"},
    {"Page6", 3, 3, 0, 0, 0, 0, 0, 1, 10, "center", 1615, 300, "wait_for_text stop_animation", "house 43-78 interrupt"},
    {"Page7", 4, 4, 0, 0, 0, 0, 0, 1, 10, "left", 900, 300, "wait_for_text stop_animation",
     "kacheli 1-121 interrupt animation/Pindlet p7 - 3 - rubberSeeSaw.mp3"},
    {"Page8", 5, 3, 0, 0, 1, 0, 0, 2, 11, "left", 950, 300, "wait_for_text stop_animation", "wolf 269-384 interrupt"},
    {"Page9", 17, 15, 3, 2, 1, 1, 0, 2, 14, "right", 900, 300, "wait_for_text stop_animation",
     "wolfnatrube 2-99 interrupt animation/page9_wolfRun.mp3"},
    {"Page10", 2, 2, 0, 0, 0, 0, 0, 0, 2, "left", 500, 300, "pig2 1-96 interrupt animation/Pindlet p10 - 1 - snuff.mp3",
     "pig1_pig3 1-120 interrupt animation/Pindlet p10 - 2 - boys.mp3"},
};

} // namespace

class PageScriptDataTest : public AppFixture {};

// Walks the loaded pages and the table side by side; the counts come from separate lists of the
// page, so each mismatch is reported on its own.
TEST_F(PageScriptDataTest, EveryPageHasItsScript) {
    const auto& pages = Book::instance().dataProvider();
    // Stops the test on a different page count, because the loop runs over the pages and would
    // otherwise index past the end of the table.
    ASSERT_EQ(pages.size(), std::size(ROWS));
    for (size_t i = 0; i < pages.size(); ++i) {
        const Row& r = ROWS[i];
        const PageVO& p = *pages[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(p.name(), r.name);
        EXPECT_EQ(p.interactiveObjects().size(), r.objects);
        EXPECT_EQ(p.interactiveSounds().size(), r.sounds);
        EXPECT_EQ(p.hiddenObjects().size(), r.hide);
        EXPECT_EQ(p.onePLayedObjects().size(), r.onePlayed);
        EXPECT_EQ(p.notClickedObjects().size(), r.notClicked);
        EXPECT_EQ(p.toggleIntercticeObjects().size(), r.toggle);
        EXPECT_EQ(p.dragAndDropObject().size(), r.drag);
        EXPECT_EQ(p.dependedClips().size(), r.dependency);
        // Fatal, unlike the counts above: front() and back() below need a list that is not empty,
        // and every row expects at least two entries. A mismatch here ends the test, so later
        // pages go unchecked.
        ASSERT_EQ(p.animationClips().size(), r.entries);
        EXPECT_EQ(p.textAlign(), r.textAlign);
        // The extra parentheses keep the comma inside the braces from splitting the macro's
        // arguments.
        EXPECT_EQ(p.pullImagePoint(), (rt::Point{r.pullX, r.pullY}));
        EXPECT_EQ(describe(p.animationClips().front()), r.first);
        EXPECT_EQ(describe(p.animationClips().back()), r.last);
    }
}

// Looks at single entries that the counts cannot tell apart. The index is the page number less
// one, so pages[4] is Page5 and pages[8] is Page9.
TEST_F(PageScriptDataTest, TheRulesOfPages5And9) {
    const auto& pages = Book::instance().dataProvider();
    const PageVO& p5 = *pages[4];
    EXPECT_EQ(p5.interactiveSounds().front(), "animation/Pindlet p5 - 1 - wolf+pigs.mp3");
    // Joining both halves with ">" checks the pig and its house in one comparison, so a failure
    // shows the whole pair.
    EXPECT_EQ(p5.dragAndDropObject()[0].object + ">" + p5.dragAndDropObject()[0].target, "pig1>house_soloma");
    EXPECT_EQ(p5.dragAndDropObject()[2].object + ">" + p5.dragAndDropObject()[2].target, "pig3>house_brick");
    EXPECT_EQ(p5.dependedClips()[1].other, "pig2");
    EXPECT_EQ(p5.dependedClips()[1].endFrame, 61);
    EXPECT_EQ(describe(p5.animationClips()[7]), "visibility wolf true");
    // The mode of this clip is the word "house", so the line holds it twice: first as the object's
    // name, then after the frames as the mode.
    EXPECT_EQ(describe(pages[2]->animationClips()[3]), "house 1-78 house animation/Pindlet p3 - snuff-house-construction.mp3");
    const PageVO& p9 = *pages[8];
    // the toggled lamp is tappable too, the seventeenth object, without a sound
    EXPECT_EQ(p9.interactiveObjects()[15], "kotel");
    EXPECT_EQ(p9.interactiveObjects().back(), "lamp");
    EXPECT_EQ(p9.toggleIntercticeObjects()[0].object + "=" + p9.toggleIntercticeObjects()[0].state, "lamp=0");
    // The tapped object and the start frame are joined by a space, giving "wolfnatrube 132".
    EXPECT_EQ(p9.dependedClips()[1].tapped + " " + std::to_string(p9.dependedClips()[1].startFrame), "wolfnatrube 132");
    EXPECT_EQ(p9.hiddenObjects()[2].hidden, "kryshka");
    EXPECT_EQ(p9.onePLayedObjects(), (std::vector<std::string>{"wolfnatrube", "kryshka"}));
    EXPECT_EQ(describe(p9.animationClips()[11]), "visibility door false");
    // This is the fourth sound of Page4, although the file name says p8.
    EXPECT_EQ(pages[3]->interactiveSounds()[3], "animation/Pindlet p8 - 2 - letterBox.mp3");
}

// Each bad text must be refused with its own message and leave the caller's map as it was; one
// good text at the end shows that the shared page text is not what gets refused.
TEST_F(PageScriptDataTest, DataNotOfItsFormIsRefusedWhole) {
    struct Case {
        std::string text;
        const char* error;
    };
    // A complete page without its braces. Most cases add one bad list to it, so the refusal can
    // come only from that list.
    const std::string ok = R"("name": "Page1", "textAlign": "left", "pullImagePoint": [1, 2])";
    // A dependency starting at frame 0 is refused, as is the toggle state "2". The clip is refused
    // for its sixth item, the 7 after the sound.
    const Case cases[] = {
        {"[]", "not a JSON object with a list \"pages\""},
        {R"({"pages": [{"textAlign": "left"}]})", "page 1: no \"name\""},
        {("{\"pages\": [{" + ok + R"(, "dependedClips": [["wolf", "pig1", 0, 61]]}]})"), "a dependency's start is not a frame number"},
        {("{\"pages\": [{" + ok + R"(, "toggleIntercticeObjects": [["lamp", "2"]]}]})"), "not \"0\" or \"1\""},
        {("{\"pages\": [{" + ok + R"(, "animationClips": [["pig1", 1, 2, "interrupt", "a.mp3", 7]]}]})"), "too many"},
        {("{\"pages\": [{" + ok + R"(, "animationClips": [["visibility", "wolf", "yes"]]}]})"), "true or false"},
        {("{\"pages\": [{" + ok + "}, {" + ok + "}]}"), "a second page named Page1"},
    };
    for (const auto& c : cases) {
        // The map starts with a page that is in none of the texts, so a reader that emptied or
        // replaced the map before failing would be caught below.
        std::map<std::string, PageVO> pages{{"kept", PageVO()}};
        std::string error;
        EXPECT_FALSE(PageScriptReader::read(c.text, pages, error)) << c.text;
        // Only a fragment of the message is searched for, and a failure prints the full message.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(pages.count("kept"), 1u) << "nothing read is taken";
    }
    std::map<std::string, PageVO> pages;
    std::string error;
    // Fatal, since the next lines index into the list that this read fills.
    ASSERT_TRUE(PageScriptReader::read("{\"pages\": [{" + ok + R"(, "animationClips": [["delay", 250], ["dance"]]}]})", pages, error)) << error;
    // The number 250 in the data comes out as the argument text "250".
    EXPECT_EQ(describe(pages["Page1"].animationClips()[0]), "delay 250");
    EXPECT_EQ(describe(pages["Page1"].animationClips()[1]), "dance") << "an unknown word is kept; the list stops there";
}
