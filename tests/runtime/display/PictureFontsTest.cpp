/*
 * Points fontconfig at one font folder and a throwaway cache folder, then checks the outcome from
 * two sides: the files fontconfig lists, and the pixels of an SVG that contains text. The font
 * setup has to come before both, since fontconfig's current configuration belongs to the whole
 * process and the listing reads it.
 */
#include <gtest/gtest.h>
#include <fontconfig/fontconfig.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include "runtime/display/FontLibrary.h"
#include "runtime/display/PictureLibrary.h"

using namespace rt;
namespace fs = std::filesystem;

// Told of the app's font folder alone, fontconfig lists that folder's fonts
// and nothing of the system's, keeps its index in the cache folder, and the
// pictures' text is still drawn in the app's font.
TEST(PictureFonts, FontconfigKnowsTheAppsFontFolderAlone) {
    // A writable array, because mkdtemp replaces the X's in place with the name it made.
    char pattern[] = "/tmp/tandrel-fontconfig-XXXXXX";
    const fs::path cache = ::mkdtemp(pattern);
    const std::string folder = FontLibrary::instance().fontFolder();
    if (!fs::exists(FontLibrary::instance().fontPath(false))) GTEST_SKIP() << "the app's font is not installed";
    ASSERT_TRUE(FontLibrary::usePictureFontsFrom(folder, cache.string()));

    // An empty pattern matches every font, and the null configuration below stands for the current
    // one, so the list holds all that fontconfig knows.
    FcPattern* any = FcPatternCreate();
    FcObjectSet* fileOnly = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, any, fileOnly);
    ASSERT_NE(fonts, nullptr);
    EXPECT_GE(fonts->nfont, 1);
    for (int i = 0; i < fonts->nfont; ++i) {
        // The string stays owned by the font set, so it is not freed here and must be read before
        // FcFontSetDestroy.
        FcChar8* file = nullptr;
        ASSERT_EQ(FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file), FcResultMatch);
        // With a start position of 0, rfind gives 0 only when the path begins with the folder.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(file)).rfind(folder, 0), 0u) << file;
    }
    FcFontSetDestroy(fonts);
    FcObjectSetDestroy(fileOnly);
    FcPatternDestroy(any);
    EXPECT_FALSE(fs::is_empty(cache)) << "fontconfig's index of the folder is kept for the next start";

    const std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='200' height='60'><text x='10' y='45' "
                            "font-family='Andika, sans-serif' font-size='40' fill='#000'>Tandrel</text></svg>";
    auto picture = PictureLibrary::instance().fromBytes("text", {svg.begin(), svg.end()});
    auto raster = picture->rasterFor(200, 60);
    ASSERT_TRUE(raster);
    // Counts pixels that are more than half opaque; blank output would leave this at 0.
    int inked = 0;
    for (int y = 0; y < raster->height(); ++y)
        for (int x = 0; x < raster->width(); ++x) inked += raster->pixel(x, y)[3] > 128;
    EXPECT_GT(inked, 300) << "the text is drawn";
    fs::remove_all(cache);
}
