// A stored persistent-store file, loaded and written back.
#include <cstdint>
#include "FuzzStorage.h"
#include "runtime/core/Log.h"
#include "runtime/io/PersistentStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = FuzzStorage::folder() / rt::PersistentStore::FOLDER / "fuzz.json";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), ec))
        std::filesystem::remove(entry.path(), ec); // the damaged copies it keeps
    FuzzStorage::write(file, data, size);
    rt::PersistentStore::forgetAll();
    rt::Log::instance().clear();
    rt::PersistentStore::getLocal("fuzz")->flush();
    return 0;
}
