/*
 * Points the process-wide AppFolders at a new temporary folder for one test and puts the previous
 * folder back afterwards. Stores are forgotten after the switch in and before the switch back, so
 * none is carried from one folder to the other.
 */
#pragma once
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "runtime/io/AppFolders.h"
#include "runtime/io/PersistentStore.h"
#include "support/DiskFull.h"

// A fresh storage folder per test; DiskFull makes its writes fail.
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the trailing X characters in place.
        char pattern[] = "/tmp/tandrel-storage-XXXXXX";
        storage = ::mkdtemp(pattern);
        m_previous = rt::AppFolders::instance().storageFolder();
        rt::AppFolders::instance().setStorageFolder(storage);
        rt::PersistentStore::forgetAll();
    }
    void TearDown() override {
        rt::PersistentStore::forgetAll();
        rt::AppFolders::instance().setStorageFolder(m_previous);
        std::filesystem::remove_all(storage);
    }

    // A file that cannot be opened reads as an empty string.
    static std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::filesystem::path storage;

private:
    std::filesystem::path m_previous;
};
