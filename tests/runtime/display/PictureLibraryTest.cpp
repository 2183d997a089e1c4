/*
 * Offers SVG and PNG pictures to the library by different routes and checks which come out valid.
 * SVG is refused from a stored file and from outside bytes but accepted from an app:/ path and
 * from bytes the app made, while PNG is accepted from a stored file and from outside. The library
 * is a single shared instance, so it is cleared at both ends of the test.
 */
#include <gtest/gtest.h>
#include "runtime/display/PictureLibrary.h"
#include "runtime/display/PngCodec.h"
#include "runtime/io/FileSystem.h"
#include "runtime/io/StorageFixture.h"

using namespace rt;

using PictureLibraryTest = StorageFixture;

namespace {
// Text this large makes librsvg panic, which ends the whole process.
const std::string FATAL_SVG =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
    "<text y='5' font-size='4e6'>A</text></svg>";
const std::string PLAIN_SVG =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>";
} // namespace

// Pictures the app did not make (stored or downloaded ones) never reach librsvg.
TEST_F(PictureLibraryTest, OnlyTheAppsOwnPicturesMayBeSvg) {
    PictureLibrary::instance().clear();
    const std::string stored = (storage / "banner.svg").string();
    ASSERT_TRUE(FileSystem::writeText(stored, FATAL_SVG));
    // A refused picture still comes back as an object that can be asked whether it is valid, so
    // the refusal shows in valid() and not as a null pointer.
    EXPECT_FALSE(PictureLibrary::instance().load(stored)->valid());
    EXPECT_FALSE(PictureLibrary::instance().fromOutsideBytes("download", {FATAL_SVG.begin(), FATAL_SVG.end()})->valid());
    // The path has the app:/ prefix but climbs out through the \"..\" part, so a check of the
    // prefix alone would accept it.
    EXPECT_FALSE(PictureLibrary::isInInstallFolder("app:/../" + stored));

    // Only the format matters here, so the pixels are left as the constructor made them.
    Raster dot(2, 2);
    const std::string png = (storage / "banner.png").string();
    ASSERT_TRUE(FileSystem::writeBytes(png, PngCodec::encode(dot)));
    EXPECT_TRUE(PictureLibrary::instance().load(png)->valid()) << "a PNG from anywhere is fine";
    EXPECT_TRUE(PictureLibrary::instance().fromOutsideBytes("download", PngCodec::encode(dot))->valid());

    EXPECT_TRUE(PictureLibrary::isInInstallFolder("app:/tests/fixtures/clips/ball.svg"));
    EXPECT_TRUE(PictureLibrary::instance().load("app:/tests/fixtures/clips/ball.svg")->valid());
    EXPECT_TRUE(PictureLibrary::instance().fromBytes("made", {PLAIN_SVG.begin(), PLAIN_SVG.end()})->valid());
    PictureLibrary::instance().clear();
}
