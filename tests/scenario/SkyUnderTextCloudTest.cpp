// The sky under the text cloud on the packaged backgrounds of pages 1 to 8:
// wherever the cloud's lower edge comes to lie (one-line modes shown
// and pulled up, "Read myself" pulled up; screens from 4:3 to 16:9), the band
// from its lower scallops to just below its foot is plain sky, so no sun or
// sky cloud shows half hidden, cut off flat by the text cloud.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>
#include "controls/PullImage.h"
#include "enum/BookPlayMode.h"
#include "runtime/display/SvgPicture.h"
#include "src/BookViewFixture.h"

namespace {

constexpr int PAGES[] = {1, 2, 3, 4, 5, 6, 7, 8};
// The backgrounds' size and sky: a gradient from SKY_TOP at y 0 to SKY_LOW at
// SKY_HORIZON, the same on every page.
constexpr int BG_WIDTH = 1440, BG_HEIGHT = 900;
constexpr double SKY_HORIZON = 560;
constexpr int SKY_TOP[] = {0x9E, 0xD8, 0xF5}, SKY_LOW[] = {0xE8, 0xF7, 0xFF};
constexpr int TOLERANCE = 6;
// The cloud pictures' lower scallops begin this share of their height above
// their foot: a third for the one-line clouds, 0.14 for the large cloud.
constexpr double ONE_LINE_SCALLOPS = 1.0 / 3, LARGE_SCALLOPS = 0.14;
// "Just below the cloud": a fortieth of the screen's height.
constexpr double MARGIN_OF_HEIGHT = 0.025;

struct Band {
    int x0, x1, y0, y1; // background pixels, ends excluded
};

struct SkyCase {
    const char* mode;
    int width, height;
};

void PrintTo(const SkyCase& c, std::ostream* out) { *out << c.mode << " " << c.width << "x" << c.height; }

std::string nameOf(const ::testing::TestParamInfo<SkyCase>& info) {
    std::string mode = info.param.mode;
    mode.erase(std::remove_if(mode.begin(), mode.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
               mode.end());
    return mode + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// Each background drawn once at its own size, as the packaged file has it.
const rt::Raster& backgroundOf(int page) {
    static std::map<int, std::shared_ptr<const rt::Raster>> rasters;
    auto& raster = rasters[page];
    if (!raster) {
        const auto path = rt::AppFolders::instance().installFolder() / "assets/images/pictures" /
                          ("page" + std::to_string(page)) / "background.svg";
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        raster = rt::SvgPicture::fromBytes(path.string(), bytes)->rasterFor(BG_WIDTH, BG_HEIGHT);
    }
    return *raster;
}

// The first pixel of the band that is not the sky's colour at its row, or "".
std::string firstNonSkyPixel(const rt::Raster& bg, const Band& band) {
    for (int y = std::max(0, band.y0); y < std::min(bg.height(), band.y1); ++y) {
        const double t = std::min(1.0, (y + 0.5) / SKY_HORIZON);
        int sky[3];
        for (int c = 0; c < 3; ++c) sky[c] = static_cast<int>(std::lround(SKY_TOP[c] + (SKY_LOW[c] - SKY_TOP[c]) * t));
        for (int x = std::max(0, band.x0); x < std::min(bg.width(), band.x1); ++x) {
            const std::uint8_t* p = bg.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                if (std::abs(p[c] - sky[c]) > TOLERANCE) {
                    std::ostringstream s;
                    s << "(" << x << ", " << y << ") is rgb(" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2])
                      << "), the sky there rgb(" << sky[0] << ", " << sky[1] << ", " << sky[2] << ")";
                    return s.str();
                }
            }
        }
    }
    return "";
}

} // namespace

class SkyUnderTextCloudTest : public BookViewFixture, public ::testing::WithParamInterface<SkyCase> {
protected:
    // The band under the cloud where it stands now, in background pixels.
    Band bandUnderCloud(bool large) {
        const rt::Bounds cloud = page().cloud()->boundsIn(&backend->stage());
        const rt::Bounds bg = page().pageVO()->background()->boundsIn(&backend->stage());
        const double kx = BG_WIDTH / bg.width, ky = BG_HEIGHT / bg.height;
        const double foot = cloud.y + cloud.height;
        const double top = foot - (large ? LARGE_SCALLOPS : ONE_LINE_SCALLOPS) * cloud.height;
        const double bottom = foot + MARGIN_OF_HEIGHT * GetParam().height;
        return {static_cast<int>(std::floor((cloud.x - bg.x) * kx)), static_cast<int>(std::ceil((cloud.x + cloud.width - bg.x) * kx)),
                static_cast<int>(std::floor((top - bg.y) * ky)), static_cast<int>(std::ceil((bottom - bg.y) * ky))};
    }

    void expectPlainSky(int pageNumber, bool large, const char* state) {
        const Band band = bandUnderCloud(large);
        ASSERT_LT(band.y0, band.y1);
        EXPECT_EQ(firstNonSkyPixel(backgroundOf(pageNumber), band), "")
            << "page " << pageNumber << ", cloud " << state << ": under the cloud, rows " << band.y0 << " to " << band.y1
            << ", columns " << band.x0 << " to " << band.x1;
    }
};

TEST_P(SkyUnderTextCloudTest, TheBandUnderTheTextCloudIsPlainSky) {
    const SkyCase c = GetParam();
    const bool large = std::string(c.mode) == BookPlayMode::READ_MYSELF;
    openBook(c.mode, c.width, c.height);
    for (int n : PAGES) {
        showPage(n - 1);
        const auto& bg = page().pageVO()->background(); // the HD set's at twice the size
        ASSERT_EQ(bg->nominalWidth() * BG_HEIGHT, bg->nominalHeight() * BG_WIDTH);
        // "Read myself" shows its cloud over the whole page, down on the meadow.
        if (!large) expectPlainSky(n, large, "shown");
        tapOn(page().cloud()->pullArea());
        backend->advanceMs(500); // the 0.4 s slide
        expectPlainSky(n, large, "pulled up");
        tapOn(page().cloud()->pullArea());
        backend->advanceMs(500);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, SkyUnderTextCloudTest,
                         ::testing::Values(SkyCase{BookPlayMode::LISTEN_AND_PLAY, 1024, 768},
                                           SkyCase{BookPlayMode::LISTEN_AND_PLAY, 1920, 1080},
                                           SkyCase{BookPlayMode::LISTEN_AND_PLAY, 2560, 1600},
                                           SkyCase{BookPlayMode::READ_MYSELF, 1024, 768},
                                           SkyCase{BookPlayMode::READ_MYSELF, 1920, 1080}),
                         nameOf);
