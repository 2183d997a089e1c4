/*
 * Checks how an SVG picture loads: its size is taken from the root tag when that is plain, librsvg
 * parses the body only when pixels are first needed, and texts that break the packaging rules are
 * refused. The tests build pictures from text in memory and watch valid() and parsePending()
 * change as rasters or alpha values are asked for. The order of calls is part of each check, since
 * the first use may parse the picture and so change its state for good.
 */
#include <gtest/gtest.h>
#include <thread>
#include "runtime/core/Log.h"
#include "runtime/display/SvgPicture.h"

using namespace rt;

namespace {
std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }
} // namespace

TEST(SvgPictureTest, RootTagSizeIsReadOnlyWhenPlain) {
    struct Case {
        const char* text;
        double width, height; // 0: librsvg must tell
    };
    // An empty result is expected wherever the tag needs interpreting: a unit, a percentage, an
    // exponent, a zero, a doubled attribute, a missing quote, an unclosed tag, a doctype or
    // another tag name. The stroke-width row makes sure that attribute names are matched whole, so
    // its 3 is not taken for the width.
    const Case cases[] = {
        {"<svg xmlns='http://www.w3.org/2000/svg' width='120' height='37.5' viewBox='0 0 240 75'>", 120, 37.5},
        {"<?xml version=\"1.0\"?>\n<!-- art -->\n<svg\n  height=\"8\"\n  width=\"6\"/>", 6, 8},
        {"<svg stroke-width='3' width='6' height='8'>", 6, 8},
        {"<svg width='6px' height='8'>", 0, 0},
        {"<svg width='50%' height='8'>", 0, 0},
        {"<svg width='0' height='8'>", 0, 0},
        {"<svg width='1e3' height='8'>", 0, 0},
        {"<svg width='6' width='7' height='8'>", 0, 0},
        {"<svg viewBox='0 0 6 8'>", 0, 0},
        {"<svg width='6' height=8>", 0, 0},
        {"<svg width='6' height='8'", 0, 0},
        {"<!DOCTYPE svg><svg width='6' height='8'>", 0, 0},
        {"<svgx width='6' height='8'>", 0, 0},
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const auto size = SvgPicture::rootTagSize(c.text);
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.text;
        } else {
            // ASSERT, because the next lines dereference the optional.
            ASSERT_TRUE(size) << c.text;
            EXPECT_EQ(size->first, c.width) << c.text;
            EXPECT_EQ(size->second, c.height) << c.text;
        }
    }
}

// Loading knows the size without librsvg; the parse waits for the first raster.
TEST(SvgPictureTest, ParseWaitsForTheFirstRaster) {
    auto picture = SvgPicture::fromBytes(
        "square", bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'>"
                          "<rect width='10' height='20' fill='red'/></svg>"));
    EXPECT_TRUE(picture->valid());
    EXPECT_TRUE(picture->parsePending());
    EXPECT_EQ(picture->naturalWidth(), 10);
    EXPECT_EQ(picture->naturalHeight(), 20);
    // This call forces the parse, so the pending check must stand before it and the opposite one
    // after it.
    EXPECT_EQ(picture->alphaAt(5, 5), 255);
    EXPECT_FALSE(picture->parsePending());
    auto raster = picture->rasterFor(10, 20);
    ASSERT_TRUE(raster);
    // The middle is found from the raster's own size, so the check does not depend on the raster
    // being exactly 10 x 20.
    EXPECT_EQ(raster->alphaAt(raster->width() / 2, raster->height() / 2), 255);

    // Without a plain size librsvg reads it at once, as it must tell the size.
    auto boxed = SvgPicture::fromBytes("boxed", bytesOf("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 4 3'/>"));
    EXPECT_TRUE(boxed->valid());
    EXPECT_FALSE(boxed->parsePending());
    EXPECT_EQ(boxed->naturalWidth(), 4);
}

// A body that does not parse makes the picture invalid when it is first needed.
TEST(SvgPictureTest, DamagedBodyBecomesInvalidOnFirstUse) {
    // The log is shared by the whole process; clearing it keeps earlier lines out of the count
    // below.
    Log::instance().clear();
    auto picture = SvgPicture::fromBytes(
        "damaged.svg", bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' </svg>"));
    EXPECT_TRUE(picture->valid()) << "its root tag is fine";
    EXPECT_FALSE(picture->rasterFor(10, 10));
    EXPECT_FALSE(picture->valid());
    // Another size, so the answer cannot come from a raster kept for 10 x 10. The failure must be
    // remembered, not parsed and logged again.
    EXPECT_FALSE(picture->rasterFor(20, 20));
    EXPECT_EQ(picture->alphaAt(5, 5), 0);
    int said = 0;
    // Adds 1 for a line that names the picture and 0 otherwise.
    for (const auto& line : Log::instance().lines()) said += line.find("damaged.svg") != std::string::npos;
    EXPECT_EQ(said, 1);
}

// A worker may be first to need the picture (rasterising ahead, or parsing
// it) while the event thread hit-tests it.
TEST(SvgPictureTest, FirstUseFromTwoThreadsParsesOnce) {
    for (bool ahead : {true, false}) {
        auto picture = SvgPicture::fromBytes(
            "dot", bytesOf("<svg xmlns='http://www.w3.org/2000/svg' width='8' height='8'><circle cx='4' cy='4' r='4'/></svg>"));
        // Taken before the worker starts, while the picture has no raster yet; a job is expected
        // only when there is something to make.
        auto job = picture->rasterJob(8, 8);
        ASSERT_TRUE(job) << "nothing is made yet";
        std::shared_ptr<const Raster> made;
        bool prepared = false;
        std::thread worker([&] {
            if (ahead) made = job->make();
            else prepared = picture->prepare();
        });
        // Runs while the worker may be parsing, so either thread can get there first and both must
        // see a finished picture.
        const auto alpha = picture->alphaAt(4, 4);
        // made and prepared are plain variables written by the worker, so they may be read only
        // after the join.
        worker.join();
        EXPECT_EQ(alpha, 255);
        if (ahead) {
            ASSERT_TRUE(made);
            EXPECT_EQ(made->alphaAt(4, 4), 255);
            // Hands the raster to the picture; the next line compares pointers, so an equal copy
            // would not do.
            job->keep(made);
            EXPECT_EQ(picture->rasterFor(8, 8), made) << "the raster made ahead is the one drawn";
        } else {
            EXPECT_TRUE(prepared);
        }
    }
}

// What makes librsvg abort (an enormous font size ended the app with 134) or
// leak never reaches it: such a picture is invalid and draws nothing.
TEST(SvgPictureTest, ThePackagingRulesAreAppliedWhenAPictureLoads) {
    const std::string head = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>";
    struct Case {
        std::string text;
        bool refused;
    };
    // The last two rows guard against refusing too much: 40.5, 12px and 1000 are accepted sizes,
    // and the word font-size in running text is no attribute.
    const Case cases[] = {
        {"<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'x'>]>" + head + "<text>&a;</text></svg>", true},
        {head + "<text font-size=\"1e7\">A</text></svg>", true},
        {head + "<text style='fill:red; font-size: 5000px'>A</text></svg>", true},
        {head + "<text font-size='huge'>A</text></svg>", true},
        {head + "<text font-size = '1001pt'>A</text></svg>", true},
        {head + "<text font-size='40.5' style='font-size:12px'>A</text></svg>", false},
        {head + "<text font-size='1000'>A</text><desc>no font-size here</desc></svg>", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SvgPicture::unsafeConstruct(c.text).has_value(), c.refused) << c.text;
        const auto picture = SvgPicture::fromBytes("p.svg", bytesOf(c.text));
        // valid() alone may speak only for the root tag, so prepare() makes an accepted picture
        // parse its body too.
        EXPECT_EQ(picture->valid() && picture->prepare(), !c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(picture->rasterFor(10, 10), nullptr) << c.text;
        }
    }
}
