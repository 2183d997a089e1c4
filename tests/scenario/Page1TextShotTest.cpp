// Page 1's narrated text drawn offscreen on page 1's art, in its cloud,
// while it is read: one-line mode ("Listen and play", the page's own cloud)
// and full-text mode ("Read myself", the large cloud), at 1280x800 and
// 2560x1600. The lit units show in the highlight colour, the rest in black;
// one-line mode turns its line, full-text mode lights more and more of the
// page. With TANDREL_SHOTS set to a folder the frames are kept there.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>
#include "component/book/Book.h"
#include "controller/PlayModeController.h"
#include "enum/BookPlayMode.h"
#include "enum/EmbededResources.h"
#include "kar/controllers/TextController.h"
#include "kar/controls/TextBlock.h"
#include "runtime/display/PngCodec.h"
#include "runtime/ui/Group.h"
#include "runtime/ui/Image.h"
#include "src/AppFixture.h"
#include "support/WorkerWait.h"

namespace {

struct ShotCase {
    const char* mode;
    int width, height;
};

std::string nameOf(const ShotCase& c) {
    return std::string(c.mode) + "_" + std::to_string(c.width) + "x" + std::to_string(c.height);
}

// Pixels near a colour, each channel within 40.
int pixelsNear(const rt::Raster& r, unsigned rgb) {
    const int cr = (rgb >> 16) & 0xff, cg = (rgb >> 8) & 0xff, cb = rgb & 0xff;
    int n = 0;
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const auto* p = r.pixel(x, y);
            n += std::abs(p[0] - cr) < 40 && std::abs(p[1] - cg) < 40 && std::abs(p[2] - cb) < 40;
        }
    return n;
}

} // namespace

class Page1TextShot : public AppFixture, public ::testing::WithParamInterface<ShotCase> {
protected:
    // Page 1's clips fitted as a page fits them, the cloud, and the text in it.
    void showPage(bool oneLine) {
        auto& stage = backend->stage();
        const double w = stage.stageWidth(), h = stage.stageHeight();
        const auto& page = Book::instance().dataProvider().at(0);
        for (const auto& clip : {page->background(), page->scene()}) {
            const bool cover = clip == page->background();
            const double k = cover ? std::max(w / clip->nominalWidth(), h / clip->nominalHeight())
                                   : std::min(w / clip->nominalWidth(), h / clip->nominalHeight());
            clip->setWidth(std::trunc(clip->nominalWidth() * k));
            clip->setHeight(std::trunc(clip->nominalHeight() * k));
            clip->setPosition(std::trunc((w - clip->width()) / 2), std::trunc((h - clip->height()) / 2));
            stage.addChild(clip);
        }
        auto cloud = std::make_shared<rt::Image>(oneLine ? EmbededResources::Page1TwoTowsCloud()
                                                         : EmbededResources::largeCloudBitmap());
        auto section = std::make_shared<rt::Group>();
        section->addChild(TextController::instance().getTextContainer());
        if (oneLine) {
            const double k = h * 0.25 / cloud->sourceHeight();
            cloud->setWidth(std::trunc(cloud->sourceWidth() * k));
            cloud->setHeight(std::trunc(h * 0.25));
            cloud->setPosition(std::trunc((w - cloud->width()) / 2), 0);
        } else {
            cloud->setWidth(std::trunc(0.85 * w));
            cloud->setHeight(std::trunc(0.85 * h));
            cloud->setPosition(std::trunc(0.12 * w), std::trunc(0.05 * h));
            section->setWidth(std::trunc(0.8 * cloud->width()));
        }
        stage.addChild(cloud);
        stage.addChild(section);
        m_cloud = cloud;
        m_section = section;
    }
    // The text placed in its cloud: centred across it, one line at 0.17 of its
    // height, the full text in its middle.
    void placeText(bool oneLine) {
        auto container = TextController::instance().getTextContainer();
        const double x = m_cloud->x() + (m_cloud->width() - container->width()) / 2;
        const double y = oneLine ? m_cloud->y() + 0.17 * m_cloud->height()
                                 : m_cloud->y() + (m_cloud->height() - container->height()) / 2;
        m_section->setPosition(std::trunc(x), std::trunc(y));
    }
    rt::Raster shot(const std::string& name) {
        auto pixels = backend->capture();
        EXPECT_TRUE(pixels.has_value()) << "no offscreen renderer";
        if (!pixels) return {};
        if (const char* folder = std::getenv("TANDREL_SHOTS"))
            rt::PngCodec::writeFile(*pixels, (std::filesystem::path(folder) / (name + ".png")).string());
        return *pixels;
    }

    std::shared_ptr<rt::Image> m_cloud;
    std::shared_ptr<rt::Group> m_section;
};

TEST_P(Page1TextShot, UnitsLightInOrderInTheirCloud) {
    const auto c = GetParam();
    startApp(c.width, c.height);
    const bool oneLine = std::string(c.mode) != BookPlayMode::READ_MYSELF;
    PlayModeController::instance().setPlayMode(c.mode);
    auto& text = TextController::instance();
    showPage(oneLine);
    text.init("Page1");
    ASSERT_TRUE(WorkerWait::until(backend->loop(), [&] { return text.soundLoaded(); }, "the narration"));
    backend->advanceFrames(2);
    placeText(oneLine);
    text.startReadImmediately();

    // Moments in the second, fourth and sixth authored lines, between their first two units.
    std::vector<double> probes;
    std::vector<double> line;
    for (const auto& record : text.pageVO()->textBlockList) {
        line.push_back(record->textBlockStartTime);
        if (!record->placeForLineBreak) continue;
        if (line.size() >= 2) probes.push_back((line[0] + line[1]) / 2 * 1000);
        line.clear();
    }
    ASSERT_GE(probes.size(), 6u);
    int litBefore = 0;
    int lineBefore = -1;
    for (size_t i : {1, 3, 5}) {
        backend->advanceMs(static_cast<long long>(probes[i] - text.readingPositionMs()));
        placeText(oneLine);
        backend->advanceFrames(1);
        const auto frame = shot("page1_" + nameOf(c) + "_" + std::to_string(static_cast<int>(probes[i])) + "ms");
        const int lit = pixelsNear(frame, TextBlock::HIGHLIGHT_COLOR);
        EXPECT_GT(lit, 0) << probes[i] << " ms: some units lit";
        EXPECT_GT(pixelsNear(frame, TextBlock::PLAIN_COLOR), 0) << probes[i] << " ms: the rest plain";
        if (oneLine) {
            EXPECT_GT(text.firstShownLine(), lineBefore) << "the line turned";
            lineBefore = text.firstShownLine();
        } else {
            EXPECT_GT(lit, litBefore) << "more of the page lit";
            litBefore = lit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Page1TextShot,
                         ::testing::Values(ShotCase{BookPlayMode::LISTEN_AND_PLAY, 1280, 800},
                                           ShotCase{BookPlayMode::LISTEN_AND_PLAY, 2560, 1600},
                                           ShotCase{BookPlayMode::READ_MYSELF, 1280, 800},
                                           ShotCase{BookPlayMode::READ_MYSELF, 2560, 1600}),
                         [](const auto& info) { return nameOf(info.param); });
