/*
 * Converts between PNG bytes and straight-alpha RGBA rasters through libpng's simplified png_image
 * calls. The file functions are thin wraps over decode and encode, so limits and failure handling
 * live in those two.
 */
#include "runtime/display/PngCodec.h"
#include "runtime/io/FileSystem.h"
#include <png.h>

namespace rt {

std::optional<Raster> PngCodec::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    // Set after the header is read, because the begin call fills in the file's own format; this
    // asks libpng to convert to four bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    // Checked before the raster is allocated, so a header claiming 5000 x 10 costs no pixel
    // memory.
    if (image.width == 0 || image.height == 0 || image.width > MAX_SIDE || image.height > MAX_SIDE) {
        png_image_free(&image);
        return std::nullopt;
    }
    Raster raster(static_cast<int>(image.width), static_cast<int>(image.height));
    if (!png_image_finish_read(&image, nullptr, raster.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return raster;
}

std::optional<Raster> PngCodec::readFile(const std::string& path) {
    auto bytes = FileSystem::readBytes(path);
    if (!bytes) return std::nullopt;
    return decode(*bytes);
}

std::vector<std::uint8_t> PngCodec::encode(const Raster& raster) {
    if (raster.empty()) return {};
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(raster.width());
    image.height = static_cast<png_uint_32>(raster.height());
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng just reports the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, raster.data(), 0, nullptr)) return {};
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, raster.data(), 0, nullptr)) return {};
    // The second call sets size to the bytes really written.
    out.resize(size);
    return out;
}

bool PngCodec::writeFile(const Raster& raster, const std::string& path) {
    auto bytes = encode(raster);
    return !bytes.empty() && FileSystem::writeBytes(path, bytes);
}

} // namespace rt
