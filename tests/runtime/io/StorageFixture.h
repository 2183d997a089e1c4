#pragma once
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "runtime/io/AppFolders.h"
#include "runtime/io/PersistentStore.h"

// A fresh storage folder per test, and a way to make writes fail the way a
// full disk does (tests run as root, so permissions cannot stop a write).
class StorageFixture : public ::testing::Test {
protected:
    void SetUp() override {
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

    static std::string slurp(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // While alive, no file may grow beyond maxBytes: writes fail with EFBIG.
    struct DiskFull {
        explicit DiskFull(rlim_t maxBytes) {
            std::signal(SIGXFSZ, SIG_IGN);
            ::getrlimit(RLIMIT_FSIZE, &saved);
            rlimit small = saved;
            small.rlim_cur = maxBytes;
            ::setrlimit(RLIMIT_FSIZE, &small);
        }
        ~DiskFull() { ::setrlimit(RLIMIT_FSIZE, &saved); }
        rlimit saved{};
    };

    std::filesystem::path storage;

private:
    std::filesystem::path m_previous;
};
