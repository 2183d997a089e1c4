/*
 * Turns a path or a block of bytes into a picture source, choosing the decoder by the leading
 * bytes and not by the file's name. load() remembers its results by path, while the two byte
 * entries decode anew on each call. All three meet in decode(), where svgAllowed settles whether
 * data that is not PNG may go to the SVG reader.
 */
#include "runtime/display/PictureLibrary.h"
#include <algorithm>
#include <filesystem>
#include "runtime/core/Log.h"
#include "runtime/display/PngCodec.h"
#include "runtime/display/RasterPicture.h"
#include "runtime/display/SvgPicture.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/FileSystem.h"

namespace rt {

PictureLibrary& PictureLibrary::instance() {
    static PictureLibrary library;
    return library;
}

PictureSourcePtr PictureLibrary::load(const std::string& path) {
    // The key is the path as written, so two spellings of one file load twice. Failures are kept
    // as well: a file that appears later is not seen until clear().
    if (auto it = m_byPath.find(path); it != m_byPath.end()) return it->second;
    // An unreadable file becomes empty bytes and takes the normal route to an invalid source.
    auto source = decode(path, FileSystem::readBytes(path).value_or(FileSystem::Bytes{}), isInInstallFolder(path));
    m_byPath[path] = source;
    return source;
}

PictureSourcePtr PictureLibrary::fromBytes(const std::string& origin, const std::vector<std::uint8_t>& bytes) {
    return decode(origin, bytes, true);
}

PictureSourcePtr PictureLibrary::fromOutsideBytes(const std::string& origin, const std::vector<std::uint8_t>& bytes) {
    return decode(origin, bytes, false);
}

bool PictureLibrary::isInInstallFolder(const std::string& path) {
    std::error_code ec;
    // Resolves links and ".." in both paths, so a path that only starts like the install folder
    // but leads out of it does not count as inside.
    const auto folder = std::filesystem::weakly_canonical(AppFolders::instance().installFolder(), ec);
    const auto file = std::filesystem::weakly_canonical(AppFolders::instance().resolve(path), ec);
    if (ec || folder.empty()) return false;
    const auto rel = file.lexically_relative(folder);
    // Compares whole path parts: against /app, /app/img/a.svg gives img/a.svg and is inside, while
    // /app2/a.svg gives ../app2/a.svg and is not.
    return !rel.empty() && *rel.begin() != "..";
}

PictureSourcePtr PictureLibrary::decode(const std::string& origin, const std::vector<std::uint8_t>& bytes,
                                        bool svgAllowed) {
    static const std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G'};
    PictureSourcePtr source;
    // The size test comes first, since std::equal would otherwise read past the end of short data.
    if (bytes.size() >= 4 && std::equal(PNG_SIGNATURE, PNG_SIGNATURE + 4, bytes.begin())) {
        auto raster = PngCodec::decode(bytes);
        source = std::make_shared<RasterPicture>(
            origin, raster ? std::make_shared<const Raster>(std::move(*raster)) : nullptr);
    } else if (svgAllowed) {
        source = SvgPicture::fromBytes(origin, bytes);
    } else {
        source = std::make_shared<RasterPicture>(origin, nullptr);
        // Empty bytes are not a refused picture, so they go on to the "missing or damaged" message
        // below.
        if (!bytes.empty()) {
            Log::instance().warnOnce("picture:" + origin, "picture not loaded (not the app's own, and not PNG): " + origin);
            return source;
        }
    }
    if (!source->valid())
        Log::instance().warnOnce("picture:" + origin, "picture not loaded (missing or damaged): " + origin);
    return source;
}

} // namespace rt
