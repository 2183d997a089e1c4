#pragma once
#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "runtime/io/AppFolders.h"

// A fresh storage folder for the whole run (the targets write their input
// where the app would read it), removed at exit.
class FuzzStorage {
public:
    static const std::filesystem::path& folder() {
        static FuzzStorage storage;
        return storage.m_folder;
    }
    static void write(const std::filesystem::path& path, const uint8_t* data, size_t size) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                       static_cast<std::streamsize>(size));
    }

private:
    FuzzStorage() {
        char pattern[] = "/tmp/tandrel-fuzz-XXXXXX";
        m_folder = ::mkdtemp(pattern);
        rt::AppFolders::instance().setStorageFolder(m_folder);
    }
    ~FuzzStorage() {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    std::filesystem::path m_folder;
};
