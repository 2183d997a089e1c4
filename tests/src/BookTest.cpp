/*
 * Drives the shared Book through its page index, its choice between large and small clips and its
 * ten page records, mostly without starting the app. The index runs from -1 (before the book) to
 * 10 (past the last page), and the moving calls return the page they land on, or null outside the
 * book. Clips are made lazily, so the order of calls within a case matters. The last two cases
 * write their own install folder and switch to it before they first touch the book.
 */
#include <gtest/gtest.h>
#include <set>
#include "AppFixture.h"
#include "component/book/Book.h"
#include "runtime/core/Log.h"

// The index as one string: "index:page", "-" for none.
std::string step(const std::shared_ptr<PageVO>& page) {
    // The argument is evaluated before this body runs, so the index shown is the one after the
    // move: at index 9, step(book.nextPage()) gives "10:-".
    return std::to_string(Book::instance().currentPageIndex()) + ":" + (page ? page->name() : "-");
}

class BookTest : public AppFixture {};

TEST_F(BookTest, HDMeansWiderThan1280OrTallerThan800) {
    struct Case {
        unsigned w, h;
        bool hd;
    };
    // One side over its limit is enough, and the sides are not swapped for a portrait screen:
    // 800x1280 is HD because its height 1280 exceeds 800. The limits themselves, 1280x800, are
    // still not HD.
    for (auto c : {Case{1280, 800, false}, Case{1281, 800, true}, Case{1280, 801, true}, Case{1024, 768, false},
                   Case{2560, 1600, true}, Case{800, 1280, true}})
        EXPECT_EQ(Book::isHDFor(c.w, c.h), c.hd) << c.w << "x" << c.h;
}

TEST_F(BookTest, TheApplicationSizeChoosesTheClipSet) {
    for (auto [w, h, scale] : {std::tuple{1280, 800, 1.0}, std::tuple{1281, 800, 2.0}}) {
        SCOPED_TRACE(w);
        startApp(w, h);
        Book& book = Book::instance();
        EXPECT_EQ(book.isHD(), scale == 2.0);
        const auto& page1 = book.dataProvider().front();
        // The width belongs to the clip set, not to the screen: a stage only 1281 wide still gets
        // a scene 2560 wide.
        EXPECT_EQ(page1->scene()->nominalWidth(), 1280 * scale);
        EXPECT_EQ(page1->scene()->name(), scale == 2.0 ? "Page1Scene" : "Page1SceneSmall");
        EXPECT_EQ(page1->background()->name(), scale == 2.0 ? "Page1BG" : "Page1BGSmall");
        // The fixture is rebuilt by hand so that the second size meets a new book. The calls stay
        // paired with the test framework's own SetUp and TearDown around the body. Book and page1
        // refer into the old instance, so they are taken anew in each pass.
        TearDown();
        SetUp();
    }
}

TEST_F(BookTest, TenRecordsInOrderWithTheirCloudsAndScripts) {
    Book& book = Book::instance();
    ASSERT_EQ(book.dataProvider().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const auto& page = book.dataProvider()[i];
        EXPECT_EQ(page->name(), "Page" + std::to_string(i + 1));
        // Fatal on failure, because the lines below read through these pointers.
        ASSERT_TRUE(page->scene() && page->background()) << page->name();
        ASSERT_TRUE(page->twoLineCloudImage());
        EXPECT_TRUE(page->twoLineCloudImage()->valid()) << page->name() << ": its cloud is art that exists";
        EXPECT_FALSE(page->interactiveObjects().empty()) << page->name();
        EXPECT_FALSE(page->objectsWereCorrected());
    }
    // Reading the clips of all ten records has not moved the index.
    EXPECT_EQ(book.currentPageIndex(), -1);
}

TEST_F(BookTest, TheCoverWaitsForNoPageClipAndAnOpenedPageKeepsItsClips) {
    startApp();
    // Two seconds of virtual time let work put off by the start run, so the zero below also covers
    // clips made late.
    backend->advance(rt::ms(2000));
    Book& book = Book::instance();
    EXPECT_EQ(book.pagesWithClips(), 0) << "the cover shows none of the book's clips";
    const auto page1 = book.firstPage();
    ASSERT_TRUE(page1->scene() && page1->background());
    const auto scene = page1->scene();
    EXPECT_EQ(book.pagesWithClips(), 1);
    // Setting the index makes no clips by itself: the next page is index 4, and the count goes
    // from 1 to 2, with nothing added for Page4.
    book.setCurrentPageIndex(3);
    EXPECT_EQ(book.nextPage()->name(), "Page5");
    EXPECT_EQ(book.pagesWithClips(), 2) << "only the pages opened";
    EXPECT_EQ(book.firstPage()->scene(), scene) << "made once, kept for the run";
    EXPECT_EQ(book.dataProvider()[0]->scene(), scene);
    // The jump from 2 to 10 comes with the dataProvider() call just above, which hands out all the
    // records with their clips. Checks on lazy making must therefore come before any use of
    // dataProvider().
    EXPECT_EQ(book.pagesWithClips(), 10);
}

TEST_F(BookTest, IndexStopsAtBothEnds) {
    Book& book = Book::instance();
    EXPECT_EQ(step(book.currentPage()), "-1:-");
    EXPECT_EQ(step(book.previousPage()), "-1:-") << "outside the book there is no page before";
    EXPECT_EQ(step(book.firstPage()), "0:Page1");
    EXPECT_EQ(step(book.previousPage()), "0:-");
    // From 8 the index goes to 9, then 10, and stays at 10 on a further nextPage(). Because it
    // never runs past 10, a single previousPage() is enough to return to Page10.
    book.setCurrentPageIndex(8);
    EXPECT_EQ(step(book.nextPage()), "9:Page10");
    EXPECT_EQ(step(book.currentPage()), "9:Page10");
    EXPECT_EQ(step(book.nextPage()), "10:-");
    EXPECT_EQ(step(book.currentPage()), "10:-");
    EXPECT_EQ(step(book.nextPage()), "10:-");
    EXPECT_EQ(step(book.previousPage()), "9:Page10");
    EXPECT_EQ(step(book.firstPage()), "0:Page1") << "from anywhere";
    book.setDefaultState();
    EXPECT_EQ(step(book.currentPage()), "-1:-");
    EXPECT_EQ(step(book.nextPage()), "0:Page1") << "-1 grows like any index below 10";
}

TEST_F(BookTest, Random6or7GivesBothAndLeavesTheIndex) {
    Book& book = Book::instance();
    book.setCurrentPageIndex(3);
    std::set<std::string> seen;
    // If both pages are equally likely, 200 draws miss one of them with a chance of about 2 to the
    // power -199, so the random draw does not make the test flaky.
    for (int i = 0; i < 200; ++i) seen.insert(book.getRandom6or7Page()->name());
    EXPECT_EQ(seen, (std::set<std::string>{"Page6", "Page7"}));
    EXPECT_EQ(book.currentPageIndex(), 3);
}

TEST_F(BookTest, Page5sWolfStartsHidden) {
    // A page 5 of two plain parts, whatever the packaged art is.
    const auto install = storage / "install";
    std::filesystem::create_directories(install / "assets/images/clips/page5");
    // Both parts use the same clip file, so only their names can explain why one is hidden and the
    // other is not.
    std::ofstream(install / "assets/images/clips/page5/Page5Scene.clip.json")
        << R"({"format": "tandrel-clip/1", "size": [1280, 800], "frames": 1, "children": [{"name": "wolf", "clip": "part.clip.json"}, {"name": "pig1", "clip": "part.clip.json"}]})";
    std::ofstream(install / "assets/images/clips/page5/part.clip.json")
        << R"({"format": "tandrel-clip/1", "size": [10, 10], "frames": 3, "children": []})";
    rt::AppFolders::instance().setInstallFolder(install);
    auto scene = Book::instance().dataProvider()[4]->scene();
    ASSERT_TRUE(scene->part("wolf"));
    EXPECT_FALSE(scene->part("wolf")->visible());
    EXPECT_TRUE(scene->part("pig1")->visible());
}

TEST_F(BookTest, MissingOrDamagedArtAndDataStillOpenTheBook) {
    // An install folder with a damaged page 1 scene, no other clips and damaged script data.
    const auto install = storage / "install";
    std::filesystem::create_directories(install / "assets/images/clips/page1");
    std::filesystem::create_directories(install / "assets/data");
    std::ofstream(install / "assets/images/clips/page1/Page1Scene.clip.json") << "{ not json";
    std::ofstream(install / "assets/data/pageScripts.json") << "{\"pages\": [{\"name\": 5}]}";
    rt::AppFolders::instance().setInstallFolder(install);
    // Emptied first, so that the messages looked for below come from this load.
    rt::Log::instance().clear();
    Book& book = Book::instance();
    ASSERT_EQ(book.dataProvider().size(), 10u);
    for (const auto& page : book.dataProvider()) {
        // A scene that could not be read is still an object, only without children, so callers may
        // use it without a null check.
        EXPECT_EQ(page->scene()->numChildren(), 0) << page->name();
        EXPECT_TRUE(page->interactiveObjects().empty());
    }
    EXPECT_TRUE(rt::Log::instance().contains("pageScripts.json: page 1: \"name\" is not of its form"));
    EXPECT_TRUE(rt::Log::instance().contains("Page1Scene.clip.json"));
    EXPECT_EQ(step(book.firstPage()), "0:Page1");
}
