#include "content/Narration.h"
#include "content/PitchTracker.h"
#include "content/StoryPage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Heard {
    double wordsSeconds; // from the quotation's first unit to its last, without the pauses at its commas
    double medianHz;     // of the quotation
};

// A page of one quotation over three lines, four units.
Heard hear(const std::string& quotation, const content::Narration::Voice& voice)
{
    const auto page = content::StoryPage::parse(quotation, "p.txt");
    const auto r = content::Narration::read(page, voice);
    const auto at = [&](double seconds) { return static_cast<std::size_t>(seconds * content::Narration::SAMPLE_RATE); };
    std::vector<float> said;
    for (std::size_t i = at(r.unitTimes[0]); i < r.samples.size(); ++i) {
        said.push_back(r.samples[i] / 32768.0f);
    }
    return {r.unitTimes[3] - r.unitTimes[0] - 2 * content::Narration::QUOTED_COMMA_PAUSE,
        content::PitchTracker::track(said, content::Narration::SAMPLE_RATE).medianHz()};
}

} // namespace

// The male voice, which ignores flite's pitch: the lowering is done on the
// samples, the same for both voices (each reading costs a fifth of a second).
TEST(NarrationTest, TheWolfsRefrainIsSaidLowerAndSlowerThanOtherWords)
{
    const content::Narration::Voice male{"rms", 1.12f, 0, 0, 1.0f, ""};
    const Heard refrain = hear("\"Little pig,\nlittle pig,\nlet me | come in!\"\n", male);
    const Heard plain = hear("\"Little pig,\nlittle pig,\nlet me | come out!\"\n", male);
    EXPECT_NEAR(plain.wordsSeconds / refrain.wordsSeconds, content::Narration::WOLF_PACE, 0.04);
    EXPECT_NEAR(content::PitchTracker::semitones(plain.medianHz, refrain.medianHz), content::Narration::WOLF_SEMITONES, 1.0);
}

// flite makes breath and hiss from rand(): a page must sound the same whatever
// the process drew from it before (narrate reads the male voice first), or one
// voice's change would move the other's recording.
TEST(NarrationTest, AReadingIsTheSameWhateverWasSynthesisedBeforeIt)
{
    const auto page = content::StoryPage::parse("Straw.\nSticks.\nHouse.\n", "p.txt");
    const content::Narration::Voice female{"slt", 1.26f, 172.0f, 20.0f, 0.84f, ""};
    const auto first = content::Narration::read(page, female);
    for (int i = 0; i < 1000; ++i) {
        std::rand(); // as another reading would
    }
    EXPECT_EQ(content::Narration::read(page, female).samples, first.samples);
}
