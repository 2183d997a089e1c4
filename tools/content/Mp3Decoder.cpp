#include "Mp3Decoder.h"

#include <stdexcept>

#include "runtime/media/DecodedAudio.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Mp3Decoder.h"

namespace content {

// The checks decode with the app's own decoder, so what they measure is what
// the app will play.
Mp3Decoder::Audio Mp3Decoder::decodeFile(const std::string& path)
{
    rt::DecodedAudio decoded;
    const std::string failure = rt::Mp3Decoder::decode(path, decoded);
    if (!failure.empty()) {
        throw std::runtime_error(failure);
    }
    Audio audio;
    audio.channels = decoded.channels();
    audio.sampleRate = rt::Mixer::SAMPLE_RATE;
    audio.samples = decoded.samples();
    return audio;
}

} // namespace content
