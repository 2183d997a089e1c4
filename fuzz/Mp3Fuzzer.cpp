// MP3 recordings, decoded as Sound does (from a file).
#include <cstdint>
#include "FuzzStorage.h"
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/Mp3Decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto file = FuzzStorage::folder() / "fuzz.mp3";
    FuzzStorage::write(file, data, size);
    rt::DecodedAudio audio;
    rt::Mp3Decoder::decode(file, audio);
    return 0;
}
