/*
 * Shares an award or the last page inside a running app, then reads back what the share left
 * behind: the picture files, the notice on screen and the addresses that were opened. Pictures are
 * looked for under the fixture's storage, so the file counts start from an empty folder. The
 * failure cases point the controller at folders that refuse writes, and the last case checks how
 * the folder is chosen when the environment, a settings file and an explicit call disagree.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include "RecordingOpener.h"
#include "ShareFixture.h"
#include "enum/BookPlayMode.h"
#include "popup/KeepsakeNotice.h"
#include "runtime/display/PngCodec.h"
#include "runtime/io/UrlOpener.h"

namespace fs = std::filesystem;

// On the desktop (no Facebook) a share makes a keepsake picture.
class KeepsakeControllerTest : public ShareFixture {
protected:
    fs::path pictures() const { return storage / "Pictures"; }
    // A folder that is missing or cannot be opened gives an empty list, because the error_code
    // constructor yields an end iterator where the other one would throw. The order of the entries
    // is unspecified, so an index is meaningful just when there is one file.
    std::vector<fs::path> filesIn(const fs::path& folder) const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder, ec)) out.push_back(e.path());
        return out;
    }
    void shareAward() { AchievementController::instance().checkAchievement("Puzzles", {{"puzzleGold", "9"}}); }
};

TEST_F(KeepsakeControllerTest, AnAwardsShareIsWrittenReadableAndSaidOnScreen) {
    startApp();
    shareAward();
    const auto files = filesIn(pictures());
    ASSERT_EQ(files.size(), 1u) << "one whole file, no temporary beside it";
    const std::string name = files[0].filename().string();
    // rfind from position 0 can match at the very start alone, so this is a prefix test.
    EXPECT_EQ(name.rfind("Tandrel ", 0), 0u) << name;
    EXPECT_NE(name.find(" puzzleGold.png"), std::string::npos) << name;
    auto picture = rt::PngCodec::readFile(files[0].string());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), KeepsakeController::WIDTH);
    EXPECT_EQ(picture->height(), KeepsakeController::HEIGHT);
    // The frame's straw border, and words drawn (dark ink) where the title goes.
    EXPECT_EQ(picture->pixel(4, 4)[0], 0xE8);
    // Counts the pixels of row 695, from x 200 to 999, whose first channel is in the darker half.
    // More than 20 are wanted, so a few stray dark pixels do not pass for a title.
    int ink = 0;
    for (int x = 200; x < 1000; ++x)
        if (picture->pixel(x, 695)[0] < 0x80) ++ink;
    EXPECT_GT(ink, 20) << "the title is drawn";
    auto notice = KeepsakeNotice::shown();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message(), "A keepsake picture is saved in " + files[0].string());
    EXPECT_FALSE(notice->webShareButton()) << "no web page set, no web share";

    // The count goes from one to two if the second share takes another name; overwriting the first
    // file would leave it at one.
    shareAward();
    EXPECT_EQ(filesIn(pictures()).size(), 2u) << "a second share in the same second keeps the first";
}

TEST_F(KeepsakeControllerTest, AFolderThatCannotBeWrittenIsSaidAndLeftEmpty) {
    startApp();
    // A plain file where a parent folder should be: no user can create "Pictures" beneath it, so
    // this case holds for root too.
    std::ofstream(storage / "afile") << "x";
    struct Case {
        fs::path folder;
        bool needsNonRoot;
    };
    fs::create_directories(storage / "readonly");
    // Without the write bit nothing can be created inside, yet read and execute still let filesIn
    // list the folder, so a leftover file would be seen.
    fs::permissions(storage / "readonly", fs::perms::owner_read | fs::perms::owner_exec);
    for (const auto& c : {Case{storage / "afile" / "Pictures", false}, Case{storage / "readonly", true}}) {
        SCOPED_TRACE(c.folder.string());
        if (c.needsNonRoot && ::geteuid() == 0) continue; // root writes anywhere
        KeepsakeController::instance().setFolder(c.folder.string());
        testing::internal::CaptureStderr();
        EXPECT_EQ(KeepsakeController::instance().makeKeepsake(), "");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("keepsake: "), std::string::npos) << err;
        ASSERT_TRUE(KeepsakeNotice::shown());
        EXPECT_EQ(KeepsakeNotice::shown()->message().rfind("The keepsake picture could not be saved: ", 0), 0u);
        EXPECT_TRUE(filesIn(c.folder).empty());
    }
    fs::permissions(storage / "readonly", fs::perms::owner_all);
}

TEST_F(KeepsakeControllerTest, TheReadingAlonesShareDrawsTheBookAndOffersTheWebShareBehindTheGate) {
    std::string error;
    // The address holds a colon, slashes, a question mark and an equals sign, so the final check
    // shows them escaped as %3A, %2F, %3F and %3D inside the share link.
    ASSERT_TRUE(DeploymentSettings::instance().set(DeploymentSettings::STORE_PAGE_URL, "https://store.example/tandrel?x=1", error));
    RecordingOpener opener(storage);
    startApp();
    showLastPage(BookPlayMode::READ_MYSELF);
    app->validateNow();
    tapThroughGate(*shareScreen().shareFacebookBtn());
    const auto files = filesIn(pictures());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().find("puzzle"), std::string::npos);
    auto notice = KeepsakeNotice::shown();
    ASSERT_TRUE(notice && notice->webShareButton());
    notice->validateNow();
    tapOn(*notice->webShareButton());
    ASSERT_TRUE(ParentalGate::shown()) << "the web share is a way out too";
    // This closed gate must open nothing: the single address expected at the end belongs to the
    // second tap, which goes through the gate.
    ParentalGate::shown()->close();
    tapThroughGate(*notice->webShareButton());
    EXPECT_EQ(opener.addresses(), "https://www.facebook.com/sharer/sharer.php?u=https%3A%2F%2Fstore.example%2Ftandrel%3Fx%3D1\n");
}

TEST_F(KeepsakeControllerTest, ThePicturesFolderIsTheUsersOwn) {
    const fs::path home = storage / "home";
    fs::create_directories(home / ".config");
    // Copied into a string, since the text getenv points to may change once setenv runs.
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_PICTURES_DIR");
    auto& keepsakes = KeepsakeController::instance();
    EXPECT_EQ(keepsakes.folder(), (home / "Pictures").string());
    // The answer changes without a new controller, so the file is read when the folder is asked
    // for. $HOME in its value is replaced, and the comment and desktop lines are passed over. From
    // here on the environment variable beats this file, and setFolder beats both.
    std::ofstream(home / ".config/user-dirs.dirs") << "# made by xdg-user-dirs\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                   << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    EXPECT_EQ(keepsakes.folder(), (home / "Bilder").string());
    ::setenv("XDG_PICTURES_DIR", "/srv/photos", 1);
    EXPECT_EQ(keepsakes.folder(), "/srv/photos");
    keepsakes.setFolder("/elsewhere");
    EXPECT_EQ(keepsakes.folder(), "/elsewhere");
    ::unsetenv("XDG_PICTURES_DIR");
    ::setenv("HOME", oldHome.c_str(), 1);
}
