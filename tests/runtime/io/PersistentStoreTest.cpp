/*
 * Exercises PersistentStore against real files in the folder StorageFixture prepares: records are
 * edited through data(), written by flush() and read back by a later getLocal(). Calling
 * forgetAll() in between stands for a restart, because getLocal() otherwise hands out the same
 * object for a name. The remaining tests cover a write that fails, files that hold no usable
 * records, and names or text that must not harm the stored data.
 */
#include <gtest/gtest.h>
#include "StorageFixture.h"
#include "runtime/core/Log.h"

using namespace rt;
namespace fs = std::filesystem;
using json = nlohmann::json;

using PersistentStoreTest = StorageFixture;

namespace {
// Built anew on each call, so it serves both as input and as the untouched expected value. It
// mixes the JSON kinds, with non-ASCII text, a null and an empty object among them.
json sampleRecords() {
    json banner = {{"id", "b1"}, {"lastEdited", "20130205073142"}, {"priority", 3}, {"label", "Три поросёнка"},
                   {"ratio", 0.75}, {"visible", true}, {"tags", json::array({"a", 1, false, nullptr})}};
    return {{"Banners", {{"b1", banner}, {"b2", json::object()}}}, {"list", json::array({"b1", "b2"})}};
}
} // namespace

TEST_F(PersistentStoreTest, RecordsReadBackEqualAfterARestart) {
    {
        auto store = PersistentStore::getLocal("BannersCollectionStorage");
        EXPECT_TRUE(store->data().empty());
        EXPECT_EQ(PersistentStore::getLocal("BannersCollectionStorage"), store); // one per name
        store->data() = sampleRecords();
        ASSERT_TRUE(store->flush());
    }
    // The block above has released the test's own pointer, so the next getLocal() has to rebuild
    // the records from the file.
    PersistentStore::forgetAll();
    auto store = PersistentStore::getLocal("BannersCollectionStorage");
    EXPECT_EQ(store->data(), sampleRecords());
    // The JSON library compares 3 and 3.0 as equal, so the comparison above would miss an integer
    // that came back as a float.
    EXPECT_TRUE(store->data()["Banners"]["b1"]["priority"].is_number_integer());
    // Another store is separate.
    EXPECT_TRUE(PersistentStore::getLocal("Other")->data().empty());
    // No flush() follows, so clear() must by itself make the emptiness outlast the restart.
    store->clear();
    PersistentStore::forgetAll();
    EXPECT_TRUE(PersistentStore::getLocal("BannersCollectionStorage")->data().empty());
}

TEST_F(PersistentStoreTest, AFailedWriteLeavesTheStoredRecordsWhole) {
    auto store = PersistentStore::getLocal("S");
    store->data() = sampleRecords();
    ASSERT_TRUE(store->flush());
    const std::string before = slurp(store->file());
    store->data()["list"] = json::array();
    store->data()["big"] = std::string(20000, 'x');
    {
        DiskFull full(100);
        EXPECT_FALSE(store->flush());
    }
    EXPECT_EQ(slurp(store->file()), before);
    // Drops the changed records from memory, so the last check sees what the file holds.
    PersistentStore::forgetAll();
    EXPECT_EQ(PersistentStore::getLocal("S")->data(), sampleRecords());
}

TEST_F(PersistentStoreTest, ADamagedStoreReadsEmptyAndIsKeptAside) {
    const fs::path folder = storage / PersistentStore::FOLDER;
    fs::create_directories(folder);
    // In order: a truncated object, valid JSON whose root is no object, binary bytes, and an empty
    // file. The length 9 is needed because the text starts with a NUL, which would otherwise end
    // the string at once.
    const std::vector<std::string> damages{"{\"list\": [1, 2", "[1, 2, 3]", std::string("\x00\x01garbage", 9), ""};
    for (const std::string& damage : damages) {
        PersistentStore::forgetAll();
        std::ofstream(folder / "S.json", std::ios::binary) << damage;
        auto store = PersistentStore::getLocal("S");
        EXPECT_TRUE(store->data().empty()) << damage;
        // Loading has already moved the bad file away. The flush below writes a good S.json, which
        // the next round overwrites with new damage.
        EXPECT_FALSE(fs::exists(folder / "S.json"));
        store->data()["ok"] = true;
        EXPECT_TRUE(store->flush());
    }
    // Every damaged file is still there, under its own name.
    for (int n = 1; n <= 4; ++n) EXPECT_TRUE(fs::exists(folder / ("S.json.damaged-" + std::to_string(n)))) << n;
    EXPECT_EQ(slurp(folder / "S.json.damaged-1"), "{\"list\": [1, 2");
}

TEST_F(PersistentStoreTest, NamesCannotReachOutsideTheFolder) {
    for (const std::string& name : std::vector<std::string>{"../escape", "a/b", "", ".hidden", std::string(200, 'n')}) {
        auto store = PersistentStore::getLocal(name);
        store->data()["x"] = 1;
        // A bad name still gives a store that works in memory; the refusal shows only when it is
        // written.
        EXPECT_FALSE(store->flush()) << name;
    }
    EXPECT_FALSE(fs::exists(storage / "escape.json"));
    EXPECT_FALSE(fs::exists(storage / PersistentStore::FOLDER / "a"));
    // Bad text inside a record does not lose the store.
    auto store = PersistentStore::getLocal("T");
    // The byte FF never occurs in UTF-8, and the JSON library's dump() throws on it by default, so
    // flush() must cope with that.
    store->data()["label"] = std::string("bad \xFF utf");
    EXPECT_TRUE(store->flush());
}
