/*
 * Checks the picture and text registry against SVG files that each test writes into its own
 * install folder. installPictures fills the folder, points AppFolders at it and empties the
 * picture library, and this happens before startApp. The tests then ask the registry by entry and
 * compare the file name that was picked, which depends on whether the book runs in HD. Entries
 * without a file must still give a usable, empty picture and be listed as missing.
 */
#include <gtest/gtest.h>
#include "AppFixture.h"
#include "component/book/Book.h"
#include "enum/EmbededResources.h"
#include "runtime/display/PictureLibrary.h"

class EmbededResourcesTest : public AppFixture {
protected:
    // A fresh install folder holding registry pictures of the given names.
    void installPictures(std::initializer_list<const char*> names) {
        const auto folder = storage / "install/assets/images/registry";
        std::filesystem::create_directories(folder);
        for (const char* n : names)
            std::ofstream(folder / (std::string(n) + ".svg"))
                << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>";
        rt::AppFolders::instance().setInstallFolder(storage / "install");
        // The library is one shared instance, so it is emptied after the folder changes; a picture
        // kept from an earlier folder could otherwise answer for a file of this one.
        rt::PictureLibrary::instance().clear();
    }
    // Only the file name is compared, which keeps the expectations independent of where the
    // storage folder lies.
    static std::string origin(const rt::PictureSourcePtr& p) {
        return std::filesystem::path(p->origin()).filename().string();
    }
};

TEST_F(EmbededResourcesTest, PairsFollowIsHDAtEveryCall) {
    installPictures({"_ActivityBG", "_ActivityBGHD"});
    startApp(1280, 800);
    ASSERT_FALSE(Book::instance().isHD());
    auto standard = EmbededResources::ActivityBG();
    EXPECT_TRUE(standard->valid());
    EXPECT_EQ(origin(standard), "_ActivityBG.svg");
    // The fixture is torn down and set up by hand so that one test can start the app twice, first
    // at 1280 x 800 and then at 2560 x 1600. The pictures are installed again before the second
    // start.
    TearDown();
    SetUp();
    installPictures({"_ActivityBG", "_ActivityBGHD"});
    startApp(2560, 1600);
    ASSERT_TRUE(Book::instance().isHD());
    EXPECT_EQ(origin(EmbededResources::ActivityBG()), "_ActivityBGHD.svg");
    for (const auto& pair : EmbededResources::PAIR_NAMES()) {
        EXPECT_EQ(EmbededResources::largeName(pair), pair == "ActivityCloseBtn" ? "_ActivityCloseHDBtn" : "_" + pair + "HD");
        EXPECT_EQ(EmbededResources::standardName(pair), "_" + pair);
    }
    EXPECT_EQ(EmbededResources::PAIR_NAMES().size(), 47u)
        << "43 of the book, the parental gate's card and key, the keepsake notice's card and button";
}

TEST_F(EmbededResourcesTest, TheClosePairIsFoundUnderItsIrregularNames) {
    installPictures({"_ActivityCloseBtn", "_ActivityCloseHDBtn"});
    startApp(2560, 1600);
    EXPECT_EQ(origin(EmbededResources::ActivityCloseBtn()), "_ActivityCloseHDBtn.svg");
    EXPECT_TRUE(EmbededResources::ActivityCloseBtn()->valid());
}

TEST_F(EmbededResourcesTest, PageTextsByARuntimeNameAreTheConstants) {
    const std::string name = std::string("PAGE") + std::to_string(7) + "_F";
    EXPECT_FALSE(EmbededResources::PAGE7_F().empty());
    // Comparing addresses proves that the lookup by name returns the very string of the constant,
    // not an equal copy.
    EXPECT_EQ(&EmbededResources::pageText(name), &EmbededResources::PAGE7_F());
    EXPECT_NE(EmbededResources::PAGE7(), EmbededResources::PAGE7_F());
    EXPECT_EQ(EmbededResources::pageText("PAGE11"), "");
    EXPECT_EQ(EmbededResources::pageText("../deployment"), "") << "only the registry's names";
    EXPECT_EQ(EmbededResources::TEXT_NAMES().size(), 40u);
}

TEST_F(EmbededResourcesTest, ArtNotMadeYetIsEmptyAndListed) {
    installPictures({"showBitmap"});
    EXPECT_TRUE(EmbededResources::showBitmap()->valid());
    EXPECT_FALSE(EmbededResources::hideBitmap()->valid());
    EXPECT_EQ(EmbededResources::hideBitmap()->naturalWidth(), 0);
    const auto missing = EmbededResources::missingEntries();
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "hideBitmap"), 1);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "showBitmap"), 0);
    EXPECT_EQ(std::count(missing.begin(), missing.end(), "PAGE1"), 1) << "this install folder has no texts";
    // One picture is installed, so every entry but showBitmap must be listed.
    EXPECT_EQ(missing.size(), EmbededResources::entryNames().size() - 1);
}
