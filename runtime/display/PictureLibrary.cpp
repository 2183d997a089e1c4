#include "runtime/display/PictureLibrary.h"
#include "runtime/core/Log.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/RasterPicture.h"
#include "runtime/display/SvgPicture.h"
#include "runtime/io/FileSystem.h"

namespace rt {

PictureLibrary& PictureLibrary::instance() {
    static PictureLibrary library;
    return library;
}

PictureSourcePtr PictureLibrary::load(const std::string& path) {
    if (auto it = m_byPath.find(path); it != m_byPath.end()) return it->second;
    auto source = fromBytes(path, FileSystem::readBytes(path).value_or(FileSystem::Bytes{}));
    m_byPath[path] = source;
    return source;
}

PictureSourcePtr PictureLibrary::fromBytes(const std::string& origin, const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};
    PictureSourcePtr source;
    if (bytes.size() >= 4 && std::equal(PNG_SIGNATURE, PNG_SIGNATURE + 4, bytes.begin())) {
        auto raster = PngCodec::decode(bytes);
        source = std::make_shared<RasterPicture>(
            origin, raster ? std::make_shared<const Raster>(std::move(*raster)) : nullptr);
    } else {
        source = SvgPicture::fromBytes(origin, bytes);
    }
    if (!source->valid())
        Log::instance().warnOnce("picture:" + origin, "picture not loaded (missing or damaged): " + origin);
    return source;
}

} // namespace rt
