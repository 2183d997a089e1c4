/*
 * Exercises file access on a real folder: whole writes, copies, appends with rotation, numbered
 * copies moved aside and the removal of stale temporaries, then the choice of app folders and the
 * XML and JSON parsers. Most tests write through FileSystem and look at the result by another way,
 * with slurp or std::filesystem, so that a write and a read that share a mistake cannot hide it.
 * Where processes matter, children are forked and their exit status carries the result back.
 * AppFolders and the environment are shared by the whole process, so tests that change them also
 * put them back.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include "StorageFixture.h"
#include "runtime/io/FileSystem.h"
#include "runtime/io/JsonText.h"
#include "runtime/io/XmlText.h"

using namespace rt;
namespace fs = std::filesystem;

using FileSystemTest = StorageFixture;

TEST_F(FileSystemTest, TextAndBytesRoundTripAndTheByteOrderMarkIsSkipped) {
    const std::string path = (storage / "deep" / "er" / "Config.xml").string();
    // Holds characters of two and four bytes in UTF-8, so any change of encoding on the way would
    // show.
    const std::string text = "<Settings>Пятачок \xF0\x9F\x90\xB7</Settings>";
    ASSERT_TRUE(FileSystem::writeText(path, text)); // makes the missing folders
    EXPECT_EQ(FileSystem::readText(path), text);
    EXPECT_EQ(slurp(path), text); // no mark is written

    ASSERT_TRUE(FileSystem::writeText(path, "\xEF\xBB\xBFwith mark"));
    EXPECT_EQ(FileSystem::readText(path), "with mark");

    // A zero byte and the three bytes of the mark stand in the middle: binary data must neither
    // end at the one nor lose the other.
    FileSystem::Bytes bytes{0x89, 'P', 'N', 'G', 0x00, 0xEF, 0xBB, 0xBF, 0xFF};
    const std::string bin = (storage / "b.png").string();
    ASSERT_TRUE(FileSystem::writeBytes(bin, bytes));
    EXPECT_EQ(FileSystem::readBytes(bin), bytes);
    // An empty file reads as empty bytes, which is distinct from the nullopt of a missing file
    // below.
    ASSERT_TRUE(FileSystem::writeBytes(bin, {}));
    EXPECT_EQ(FileSystem::readBytes(bin), FileSystem::Bytes{});

    EXPECT_EQ(FileSystem::readText((storage / "none.txt").string()), std::nullopt);
    EXPECT_EQ(FileSystem::readBytes(storage.string()), std::nullopt); // a folder is no file
    // No temporary files are left behind.
    for (const auto& entry : fs::recursive_directory_iterator(storage))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

TEST_F(FileSystemTest, CopyDeleteExistsAndFolders) {
    const std::string a = (storage / "a.txt").string(), b = (storage / "sub" / "b.txt").string();
    ASSERT_TRUE(FileSystem::writeText(a, "first"));
    // The folder sub does not exist yet; copy has to make it.
    ASSERT_TRUE(FileSystem::copy(a, b));
    EXPECT_EQ(FileSystem::readText(b), "first");
    ASSERT_TRUE(FileSystem::writeText(a, "second"));
    // With overwriting off an existing target counts as a failure and keeps its content.
    EXPECT_FALSE(FileSystem::copy(a, b, false));
    EXPECT_EQ(FileSystem::readText(b), "first");
    EXPECT_TRUE(FileSystem::copy(a, b, true));
    EXPECT_EQ(FileSystem::readText(b), "second");
    EXPECT_TRUE(FileSystem::copy(a, a)); // onto itself: unchanged
    EXPECT_EQ(FileSystem::readText(a), "second");
    // The source must be found before the target is touched, or b would be lost here.
    EXPECT_FALSE(FileSystem::copy((storage / "missing").string(), b));
    EXPECT_EQ(FileSystem::readText(b), "second");

    EXPECT_TRUE(FileSystem::exists(b));
    EXPECT_TRUE(FileSystem::remove(b));
    EXPECT_FALSE(FileSystem::exists(b));
    EXPECT_TRUE(FileSystem::remove(b)); // already gone

    EXPECT_TRUE(FileSystem::makeFolders((storage / "x" / "y").string()));
    EXPECT_TRUE(fs::is_directory(storage / "x" / "y"));
    // a is a file, so no folder can be made beneath it.
    EXPECT_FALSE(FileSystem::makeFolders((a + "/inside").c_str()));
}

TEST_F(FileSystemTest, FailedWritesLeaveTheOldFileWhole) {
    const std::string path = (storage / "keep.txt").string();
    // 100 bytes, more than the 50 given to DiskFull, so that copying this file fails as well as
    // the long write.
    const std::string old(100, 'o');
    ASSERT_TRUE(FileSystem::writeText(path, old));
    {
        // The block ends the shortage before the files are examined.
        DiskFull full(50);
        EXPECT_FALSE(FileSystem::writeText(path, std::string(10000, 'n')));
        EXPECT_FALSE(FileSystem::copy(path, path + ".copy"));
    }
    EXPECT_EQ(slurp(path), old);
    EXPECT_FALSE(fs::exists(path + ".copy"));
    // One entry means that keep.txt is alone: neither a temporary nor a partial copy was left by
    // the failures.
    EXPECT_EQ(std::distance(fs::directory_iterator(storage), fs::directory_iterator()), 1);

    // A file where a folder is expected, and a folder nobody may write in.
    EXPECT_FALSE(FileSystem::writeText(path + "/under.txt", "x"));
    // Even root cannot create a file in /proc, so this fails whoever runs the tests.
    EXPECT_FALSE(FileSystem::writeText("/proc/tandrel.txt", "x"));
    EXPECT_EQ(slurp(path), old);
}

namespace {

// Two hours back is old enough for a leftover to count as stale; files just made by the test would
// be spared for their age.
void makeOld(const fs::path& path) { fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(2)); }

// Runs body in a child process and returns its exit status.
template <typename Body>
pid_t inChild(Body body) {
    // The parent goes on at once with the child's pid and collects the result later through
    // exitStatus. _exit ends the child without the exit handlers and buffered output it inherited
    // from the test program.
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(body() ? 0 : 1);
    return pid;
}

int exitStatus(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal gives -1, which cannot be mistaken for the 0 or 1 of a body that
    // returned.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

// What writes killed midway left behind goes at the next write in that
// folder; what may still be written, by this or another process, stays.
TEST_F(FileSystemTest, StaleTemporariesAreRemovedBeforeAWrite) {
    // The pattern for a temporary is a leading dot, the file name, ".tmp-" and six characters.
    const std::vector<std::string> stale = {".Config.xml.tmp-Ab3x9Q", ".other.json.tmp-000000"};
    // Each of these misses the pattern: no leading dot, five characters, seven characters, an
    // ordinary name. They are made old too, so only their names can save them.
    const std::vector<std::string> kept = {"notes.tmp-123456", ".short.tmp-12345", ".x.tmp-1234567", "Config.xml"};
    for (const auto& name : stale) std::ofstream(storage / name) << "half";
    for (const auto& name : kept) std::ofstream(storage / name) << "mine";
    for (const auto& name : stale) makeOld(storage / name);
    for (const auto& name : kept) makeOld(storage / name);
    std::ofstream(storage / ".young.xml.tmp-QQQQQQ") << "just made"; // its writer may not hold its lock yet
    fs::create_directories(storage / ".folder.tmp-abcdef");
    // Name and age both fit here, so only its being a folder keeps it.
    makeOld(storage / ".folder.tmp-abcdef");

    // Another process is writing this one: it holds the writer's lock.
    const fs::path live = storage / ".Settings.xml.tmp-LiVe00";
    std::ofstream(live) << "being written";
    makeOld(live);
    // ready tells this process that the lock is held, done tells the child that it may let go.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    const pid_t writer = inChild([&] {
        // Opened in the child, because an flock belongs to the open file: a descriptor opened
        // before the fork would be shared by both processes.
        int fd = ::open(live.c_str(), O_RDONLY);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) return false;
        char c = 1;
        if (::write(ready[1], &c, 1) != 1) return false;
        return ::read(done[0], &c, 1) >= 0; // holds the lock until told
    });
    char c = 0;
    // Waits for the child's lock. Without this the write below could come first and find the
    // temporary unlocked.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);

    // This write sets off the removal in its folder, so everything above has to be in place by
    // now.
    ASSERT_TRUE(FileSystem::writeText((storage / "Config.xml").string(), "new"));
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(storage / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(storage / name)) << name;
    EXPECT_TRUE(fs::exists(storage / ".young.xml.tmp-QQQQQQ"));
    EXPECT_TRUE(fs::exists(live)) << "another process's live temporary";
    EXPECT_TRUE(fs::is_directory(storage / ".folder.tmp-abcdef")) << "only files it may have made";
    // The byte ends the child's read; it then exits and the lock goes with it.
    ASSERT_EQ(::write(done[1], &c, 1), 1);
    EXPECT_EQ(exitStatus(writer), 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
}

// Two processes writing into the same folders (two runs writing their trees
// into one place, two instances sharing the raster cache) both succeed.
TEST_F(FileSystemTest, TwoProcessesWritingIntoOneFolderBothSucceed) {
    // who keeps the file names apart, so the processes share folders but no file. The first write
    // into each of the 40 folders also has to make it, which is where they can collide.
    const auto writeAll = [this](const std::string& who) {
        // The write stands before "&& ok" in the loop, so a failure is remembered without skipping
        // the writes after it.
        bool ok = true;
        for (int folder = 0; folder < 40; ++folder)
            for (int n = 0; n < 5; ++n)
                ok = FileSystem::writeText((storage / std::to_string(folder) / (who + std::to_string(n))).string(),
                                           std::string(20000, 'x')) && ok;
        return ok;
    };
    const pid_t first = inChild([&] { return writeAll("first"); });
    // Started before the first is waited for, so that the two overlap.
    const pid_t second = inChild([&] { return writeAll("second"); });
    EXPECT_EQ(exitStatus(first), 0);
    EXPECT_EQ(exitStatus(second), 0);
}

TEST_F(FileSystemTest, StorageFilesAreTheUsersAloneAndOthersKeepTheUsualMode) {
    // Masked with perms::all, which includes the set-id and sticky bits, so these would show as
    // well.
    const auto mode = [](const fs::path& p) { return static_cast<unsigned>(fs::status(p).permissions() & fs::perms::all); };
    ASSERT_TRUE(FileSystem::writeText((storage / "Config.xml").string(), "x"));
    ASSERT_TRUE(FileSystem::appendText((storage / "analytics.log").string(), "line\n"));
    EXPECT_EQ(mode(storage / "Config.xml"), 0600u);
    EXPECT_EQ(mode(storage / "analytics.log"), 0600u);

    // A log made readable by an earlier version becomes private at the next line.
    fs::permissions(storage / "analytics.log", fs::perms(0644));
    ASSERT_TRUE(FileSystem::appendText((storage / "analytics.log").string(), "line\n"));
    EXPECT_EQ(mode(storage / "analytics.log"), 0600u);

    // A writable array, since mkdtemp puts the made name in place of the X's.
    char pattern[] = "/tmp/tandrel-elsewhere-XXXXXX";
    const fs::path elsewhere = ::mkdtemp(pattern);
    // With the mask fixed at 022 the usual 0666 becomes 0644, whatever mask the test was started
    // with. It is restored before anything is checked.
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(FileSystem::writeText((elsewhere / "tree.txt").string(), "x"));
    ::umask(mask);
    EXPECT_EQ(mode(elsewhere / "tree.txt"), 0644u);
    fs::remove_all(elsewhere);
}

TEST_F(FileSystemTest, AnAppendedLogIsRotatedAtItsBound) {
    const std::string path = (storage / "a.log").string();
    const std::string line(100, 'l');
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(FileSystem::appendText(path, line + "\n", 1000));
    // 25 lines of 101 bytes with a bound of 1000: rotated after 10 and after 20.
    EXPECT_EQ(fs::file_size(path), 5u * 101);
    // Nine lines make 909 bytes and the tenth 1010, so a file may pass the bound by part of a line
    // but never loses one in the middle. The second rotation replaced the first ten lines, as only
    // one old file is kept.
    EXPECT_EQ(fs::file_size(path + ".1"), 10u * 101);
    EXPECT_FALSE(fs::exists(path + ".2"));
}

TEST_F(FileSystemTest, MovedAsideCopiesAreNumberedNewestHighest) {
    const std::string path = (storage / "S.json").string();
    for (int n = 1; n <= 4; ++n) {
        ASSERT_TRUE(FileSystem::writeText(path, std::to_string(n)));
        // The last argument is how many copies stay. Numbers go on from the highest and are not
        // used again: the fourth move is named 4 though 1 is already gone, leaving 3 and 4.
        EXPECT_EQ(FileSystem::moveAside(path, ".damaged-", 2), path + ".damaged-" + std::to_string(n));
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + ".damaged-2"));
    EXPECT_EQ(slurp(path + ".damaged-3"), "3");
    EXPECT_EQ(slurp(path + ".damaged-4"), "4");
    // With nothing to move the result is an empty path, and the older copies are not thinned out.
    EXPECT_EQ(FileSystem::moveAside(path, ".damaged-", 2), "") << "nothing to move";
    EXPECT_TRUE(fs::exists(path + ".damaged-3"));
}

TEST_F(FileSystemTest, AppendsAreWholeOrNotAtAll) {
    const std::string path = (storage / "log" / "a.log").string();
    ASSERT_TRUE(FileSystem::appendText(path, "one\n"));
    ASSERT_TRUE(FileSystem::appendText(path, "two\n"));
    {
        // The file holds 8 bytes and the new line has 18, so 12 lets in part of it at most. That
        // part must not stay in the log.
        DiskFull full(12);
        EXPECT_FALSE(FileSystem::appendText(path, "three is too long\n"));
    }
    EXPECT_EQ(slurp(path), "one\ntwo\n");
}

TEST_F(FileSystemTest, AppPathsAndTheStorageOption) {
    auto& folders = AppFolders::instance();
    const fs::path install = folders.installFolder();
    EXPECT_EQ(folders.resolve("app:/assets/data/x.xml"), install / "assets/data/x.xml");
    // A relative path means the same as one with app:/, while an absolute path is left as it is.
    EXPECT_EQ(folders.resolve("assets/sound/a.mp3"), install / "assets/sound/a.mp3");
    EXPECT_EQ(folders.resolve("/abs/file"), fs::path("/abs/file"));

    std::vector<std::string> args{"tandrel", "--storage", "/tmp/elsewhere", "--other"};
    EXPECT_TRUE(folders.applyCommandLine(args));
    EXPECT_EQ(folders.storageFolder(), fs::path("/tmp/elsewhere"));
    // The option and its value are taken out of the arguments; the rest keep their order.
    EXPECT_EQ(args, (std::vector<std::string>{"tandrel", "--other"}));
    // The form with an equals sign. It also points the shared AppFolders at this test's storage
    // instead of /tmp/elsewhere.
    args = {"tandrel", "--storage=" + storage.string()};
    EXPECT_TRUE(folders.applyCommandLine(args));
    EXPECT_EQ(folders.storageFolder(), storage);
    args = {"tandrel", "--storage"};
    // An option without its value is refused, and the folder chosen before stays.
    EXPECT_FALSE(folders.applyCommandLine(args));
    EXPECT_EQ(folders.storageFolder(), storage);
}

TEST_F(FileSystemTest, DefaultStorageFollowsXdgDataHome) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Copied before the first setenv, which may make the pointer from getenv invalid. From then on
    // xdg only tells whether the variable was set.
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(AppFolders::defaultStorageFolder(), fs::path("/data/home/tandrel"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    const fs::path home = std::getenv("HOME") ? std::getenv("HOME") : "/tmp";
    // A relative XDG_DATA_HOME is ignored, so the folder under HOME is expected just as when the
    // variable is missing.
    EXPECT_EQ(AppFolders::defaultStorageFolder(), home / ".local/share/tandrel");
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(AppFolders::defaultStorageFolder(), home / ".local/share/tandrel");
    // If it was not set at the start, the unsetenv above has already restored that state.
    if (xdg) ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
}

TEST_F(FileSystemTest, XmlAndJsonHelpersRefuseMalformedText) {
    auto doc = XmlText::parse("<root success=\"true\"><a>1</a></root>");
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(doc->child("root").attribute("success").value(), "true");
    // Writing the document out and parsing it again must keep its content, so toText is tested
    // through the parser.
    auto again = XmlText::parse(XmlText::toText(*doc));
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->child("root").child_value("a"), "1");
    // Malformed or empty XML gives a null document, not a partly filled one; for JSON the same
    // role falls to nullopt.
    EXPECT_EQ(XmlText::parse("<root><a></root>"), nullptr);
    EXPECT_EQ(XmlText::parse(""), nullptr);

    EXPECT_EQ(JsonText::parse("{\"a\": [1, 2.5, true]}")->at("a").at(1), 2.5);
    EXPECT_EQ(JsonText::parse("{\"a\": "), std::nullopt);
}
