// Every page text in its cloud, as the page lays it out on the packaged art
// and data at the app's own font size: in the one-line modes each display
// line stays inside its page's cloud and on the screen, in "Read myself" the
// whole text inside the large cloud, and everywhere neighbouring blocks at
// least a space apart; both voices, four screen sizes.
#include <gtest/gtest.h>
#include <algorithm>
#include <cctype>
#include <string>
#include "controls/PullImage.h"
#include "enum/BookPlayMode.h"
#include "kar/controllers/TextController.h"
#include "kar/controls/TextBlock.h"
#include "kar/controls/TextLine.h"
#include "runtime/display/TextField.h"
#include "src/BookViewFixture.h"

namespace {

struct FitCase {
    const char* mode;
    int width, height;
};

std::string nameOf(const ::testing::TestParamInfo<FitCase>& info) {
    std::string mode = info.param.mode;
    mode.erase(std::remove_if(mode.begin(), mode.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }),
               mode.end());
    return mode + "_" + std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

// The one-line clouds' side scallops: at the height of the letters (from
// about 0.23 of the cloud's height down to 0.4) the outline lies up to 0.15
// of the cloud's height in from either side of the picture.
constexpr double ONE_LINE_SIDE_MARGIN = 0.15;
// The large cloud's inside: its scallops reach 0.1 of its height from the top
// and 0.14 from the bottom; at the sides the text keeps its padding of 0.1 of
// the cloud's width, less a pixel of rounding.
constexpr double LARGE_TOP_MARGIN = 0.1, LARGE_BOTTOM_MARGIN = 0.14, LARGE_SIDE_MARGIN = 0.1;

std::string textOf(const TextLine& line) {
    std::string text;
    for (int i = 0; i < line.numChildren(); ++i)
        if (auto block = std::dynamic_pointer_cast<TextBlock>(line.getChildAt(i)))
            text += (text.empty() ? "" : " ") + block->record()->text;
    return text;
}

void PrintTo(const FitCase& c, std::ostream* out) { *out << c.mode << " " << c.width << "x" << c.height; }

} // namespace

class TextFitsCloudTest : public BookViewFixture, public ::testing::WithParamInterface<FitCase> {
protected:
    rt::Bounds boundsOf(const rt::DisplayObject& o) { return o.boundsIn(&backend->stage()); }

    // Neighbouring blocks on a row stand at least a space of their font
    // apart, so no two words run together.
    void expectSpacesBetweenBlocks(const TextLine& line, const std::string& where) {
        for (int i = 1; i < line.numChildren(); ++i) {
            auto before = std::dynamic_pointer_cast<TextBlock>(line.getChildAt(i - 1));
            auto after = std::dynamic_pointer_cast<TextBlock>(line.getChildAt(i));
            if (!before || !after || before->y() != after->y()) continue;
            const double space = rt::TextField(" ", before->fontSize(), {}, before->bold()).textWidth();
            const double gap = after->x() - (before->x() + before->width());
            EXPECT_GE(gap, space) << where << ": \"" << before->record()->text << "\" and \"" << after->record()->text
                                  << "\" " << gap << " px apart, a space is " << space << " px";
        }
    }

    // Each display line put in the text container as the reading turns to it.
    void expectLinesInCloud(const std::string& where) {
        auto& text = TextController::instance();
        const rt::Bounds cloud = boundsOf(*page().cloud());
        const double margin = ONE_LINE_SIDE_MARGIN * cloud.height;
        const double left = cloud.x + margin, right = cloud.x + cloud.width - margin;
        auto container = text.getTextContainer();
        text.pauseRead(); // the reading would turn the lines meanwhile
        for (const auto& line : text.lines()) {
            container->removeChildren();
            container->addChild(line);
            backend->advanceFrames(1);
            expectSpacesBetweenBlocks(*line, where);
            const rt::Bounds b = boundsOf(*line);
            EXPECT_TRUE(b.x >= left && b.x + b.width <= right)
                << where << " \"" << textOf(*line) << "\": " << b.width << " px wide at " << b.x
                << ", the cloud's inside " << right - left << " px at " << left;
            EXPECT_TRUE(b.x >= 0 && b.x + b.width <= GetParam().width) << where << " \"" << textOf(*line) << "\" off the screen: " << b.width << " px wide at " << b.x
                << ", the cloud at " << cloud.x << ", " << cloud.width << " px wide";
        }
    }

    void expectTextInLargeCloud(const std::string& where) {
        auto& text = TextController::instance();
        const rt::Bounds cloud = boundsOf(*page().cloud());
        ASSERT_TRUE(page().textContainerAlign()->visible()) << where;
        double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
        for (const auto& block : text.blocks()) {
            const rt::Bounds b = boundsOf(*block);
            top = std::min(top, b.y), bottom = std::max(bottom, b.y + b.height);
            left = std::min(left, b.x), right = std::max(right, b.x + b.width);
        }
        EXPECT_GE(top, cloud.y + LARGE_TOP_MARGIN * cloud.height) << where;
        EXPECT_LE(bottom, cloud.y + cloud.height * (1 - LARGE_BOTTOM_MARGIN)) << where;
        EXPECT_GE(left, cloud.x + LARGE_SIDE_MARGIN * cloud.width - 1) << where;
        EXPECT_LE(right, cloud.x + cloud.width * (1 - LARGE_SIDE_MARGIN) + 1) << where;
        for (const auto& line : text.lines()) expectSpacesBetweenBlocks(*line, where);
    }
};

TEST_P(TextFitsCloudTest, EveryPageTextStaysInsideItsCloud) {
    const FitCase c = GetParam();
    const bool oneLine = std::string(c.mode) != BookPlayMode::READ_MYSELF;
    openBook(c.mode, c.width, c.height);
    for (bool male : {true, false}) {
        TextController::instance().setUseMaleVoice(male);
        for (int index = 0; index < 10; ++index) {
            showPage(index);
            const std::string where = "Page" + std::to_string(index + 1) + (male ? "" : " female");
            if (oneLine) expectLinesInCloud(where);
            else expectTextInLargeCloud(where);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, TextFitsCloudTest,
                         ::testing::Values(FitCase{BookPlayMode::AUTOPLAY, 1024, 768},
                                           FitCase{BookPlayMode::AUTOPLAY, 1280, 800},
                                           FitCase{BookPlayMode::AUTOPLAY, 1920, 1080},
                                           FitCase{BookPlayMode::AUTOPLAY, 2560, 1600},
                                           FitCase{BookPlayMode::LISTEN_AND_PLAY, 1024, 768},
                                           FitCase{BookPlayMode::LISTEN_AND_PLAY, 1280, 800},
                                           FitCase{BookPlayMode::LISTEN_AND_PLAY, 1920, 1080},
                                           FitCase{BookPlayMode::LISTEN_AND_PLAY, 2560, 1600},
                                           FitCase{BookPlayMode::READ_MYSELF, 1024, 768},
                                           FitCase{BookPlayMode::READ_MYSELF, 1280, 800},
                                           FitCase{BookPlayMode::READ_MYSELF, 1920, 1080},
                                           FitCase{BookPlayMode::READ_MYSELF, 2560, 1600}),
                         nameOf);
