/*
 * Checks how addresses reach an external opener program, with a shell script in a temp folder in
 * its place. A test calls open() on the shared UrlOpener, the script appends what it was given to
 * calls.txt, and calls() reads that back once the openers have ended. Refusals and failures are
 * looked for in the shared log, which those tests clear first.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "runtime/core/Log.h"
#include "runtime/io/UrlOpener.h"
#include "support/VirtualLoop.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

// A stand-in opener that writes its argument count and each argument on a line.
struct UrlOpenerTest : ::testing::Test {
    void SetUp() override {
        char pattern[] = "/tmp/tandrel-open-XXXXXX";
        dir = ::mkdtemp(pattern);
        script = dir / "opener.sh";
        // Appends, so several opens in one test add up in calls.txt. The temporary stream closes
        // the file at the end of this statement, before the script can be run.
        std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '"
                              << (dir / "calls.txt").string() << "'\n";
        fs::permissions(script, fs::perms::owner_all);
        // The opener is set on a shared instance, so the old one is kept for TearDown to put back.
        m_previous = UrlOpener::instance().opener();
        UrlOpener::instance().setOpener(script.string());
    }
    void TearDown() override {
        UrlOpener::instance().setOpener(m_previous);
        fs::remove_all(dir);
    }
    // Waits first because the script runs as its own process. With no calls.txt the result is
    // empty, which is how a test sees that the script did not run.
    std::string calls() {
        UrlOpener::instance().waitForOpeners();
        std::ifstream in(dir / "calls.txt");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path dir, script;

private:
    std::string m_previous;
};

} // namespace

TEST_F(UrlOpenerTest, TheUrlArrivesAsOneArgumentWhateverItHolds) {
    // Through a shell this would split at its spaces and run touch, creating the file pwned.
    const std::string nasty = "https://example.com/a b?x='1'&y=\"2\";touch " + (dir / "pwned").string() + ";$(id)`id`|x";
    for (const std::string& url :
         {nasty, std::string("market://details?id=com.example.app"), std::string("itms-apps://itunes.apple.com/app/id1"),
          std::string("amzn://apps/android?p=x"), std::string("samsungapps://ProductDetail/x"),
          std::string("qv-Tandrel-full-gp://"), std::string("HTTP://EXAMPLE.COM")}) {
        fs::remove(dir / "calls.txt");
        ASSERT_TRUE(UrlOpener::instance().open(url)) << url;
        EXPECT_EQ(calls(), "1\n" + url + "\n");
    }
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(UrlOpenerTest, OtherSchemesAreRefusedAndLogged) {
    Log::instance().clear();
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "", "no-scheme", "qv-:x", "-x://a",
                                   "smb://host/share", "qvx://a", "https://", "market:details?id=x"}) {
        EXPECT_FALSE(UrlOpener::instance().open(url)) << url;
    }
    EXPECT_TRUE(Log::instance().contains("refused to open \"file:///etc/passwd\""));
    EXPECT_EQ(calls(), "");
}

// xdg-open ends with status 4 when no handler takes the address.
TEST_F(UrlOpenerTest, AnOpenerThatEndsInFailureIsSaidAndOneThatSucceedsIsNot) {
    const fs::path failing = dir / "failing.sh";
    std::ofstream(failing) << "#!/bin/sh\nexit 4\n";
    fs::permissions(failing, fs::perms::owner_all);
    Log::instance().clear();
    ASSERT_TRUE(UrlOpener::instance().open("https://example.com/fine"));
    UrlOpener::instance().setOpener(failing.string());
    ASSERT_TRUE(UrlOpener::instance().open("market://details?id=x"));
    // Made between the two failing opens, so x starts before this test has a loop and y starts
    // with one; both failures must reach the log.
    VirtualLoop v;
    ASSERT_TRUE(UrlOpener::instance().open("market://details?id=y"));
    EXPECT_TRUE(v.loop.nextDue()) << "its end is looked for on the loop";
    UrlOpener::instance().waitForOpeners();
    EXPECT_TRUE(Log::instance().contains("the address \"market://details?id=x\" could not be opened: " + failing.string() +
                                         " ended with status 4"));
    EXPECT_TRUE(Log::instance().contains("\"market://details?id=y\" could not be opened"));
    EXPECT_FALSE(Log::instance().contains("fine"));
    EXPECT_FALSE(UrlOpener::instance().reap()) << "none left";
}

// A program that cannot be started makes open() return false, and waiting afterwards must still
// return.
TEST_F(UrlOpenerTest, AMissingOpenerIsReportedNotFatal) {
    UrlOpener::instance().setOpener((dir / "no-such-opener").string());
    EXPECT_FALSE(UrlOpener::instance().open("https://example.com"));
    UrlOpener::instance().waitForOpeners();
}
