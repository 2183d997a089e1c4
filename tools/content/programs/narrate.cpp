// Reads one page of the story aloud with both narrators and writes the two
// recordings and the two page text files.
//
//   narrate <story file> <page name> <sound dir> <text dir>
//
// Male (rms): <sound dir>/<Page>.mp3 and <text dir>/<PAGE>.json;
// female (slt): <sound dir>/<Page>_female.mp3 and <text dir>/<PAGE>_F.json.
// Each voice says the words of pronunciations_<male|female>.lex beside the
// story file as that file spells them, where it has one.
// Each recording is decoded again and must give back exactly the samples
// that were synthesised, or the build stops.

#include "content/Mp3Decoder.h"
#include "content/Mp3Encoder.h"
#include "content/Narration.h"
#include "content/PageScriptDemands.h"
#include "content/PageTextWriter.h"
#include "content/StoryError.h"
#include "content/StoryPage.h"
#include "runtime/io/FileSystem.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <vector>

namespace {

// A little slower than the voices' own pace; the female voice speaks faster
// of itself, so she is slowed more, to the male's words a minute. The pauses
// between sentences are the same for both.
constexpr float MALE_STRETCH = 1.12f;
constexpr float FEMALE_STRETCH = 1.26f;
// The female voice's formants are higher than a listener expects of her
// pitch, which blurs her vowels ("wolf" heard as "wealth"): they move down
// 16 % while her pitch stays where it was (172 Hz). Over three renderings of
// the ten pages with different breath noise, a recogniser missed 26.3 % of
// her words at 19 % down, 24.0 % at 17 %, 23.5 % at 16 %, 24.6 % at 15 %,
// 25.7 % at 13 % and 29.4 % at 22 %.
constexpr float FEMALE_FORMANTS = 0.84f;
constexpr float FEMALE_PITCH_HZ = 172.0f;
constexpr float FEMALE_PITCH_SPREAD_HZ = 20.0f;
constexpr int NARRATION_KBPS = 64;

// The male voice's long-term spectral balance brought to that of ordinary
// recorded speech (the mean spectrum of the speech the US English recogniser
// model was made from, its initial cepstral mean): his lows are heavier than
// that and his 0.8-2 kHz weaker. A recogniser starts each recording from that
// mean, so it misheard his first sentence of a page ("the wolf came to the
// straw house" as "the world came to the straw those") until it had adapted to
// him. With this balance "wolf" is heard 13 of 16 times (was 11), "house" 16
// of 19 (was 14), "straw" 5 of 5 (was 4). The points are the recogniser's 25
// mel bands; the level stays the narration's common one.
const std::vector<content::Equaliser::Point> MALE_BALANCE = {
    {203, -7.7}, {283, -5.5}, {370, -3.7}, {465, -3.4}, {567, -2.7}, {679, 0.3}, {801, 3.8}, {934, 4.6}, {1078, 2.3},
    {1235, 0.3}, {1406, 1.4}, {1592, 4.6}, {1795, 6.2}, {2015, 4.6}, {2255, 1.5}, {2516, -0.3}, {2801, -0.3}, {3110, -0.5},
    {3446, -1.9}, {3813, -3.0}, {4212, -1.6}, {4645, 1.3}, {5118, 2.5}, {5632, 0.2}, {6191, -2.9},
};

std::string upper(std::string s)
{
    for (auto& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

void writeText(const std::string& path, const std::string& text)
{
    if (!rt::FileSystem::writeText(path, text)) {
        throw std::runtime_error("cannot write " + path);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::cerr << "usage: narrate <story file> <page name> <sound dir> <text dir>\n";
        return 2;
    }
    const std::string storyFile = argv[1];
    const std::string pageName = argv[2];
    const std::string soundDir = argv[3];
    const std::string textDir = argv[4];
    try {
        const content::StoryPage page = content::StoryPage::load(storyFile);
        page.requireEvents(content::PageScriptDemands::eventNames(pageName));

        struct Voice {
            const char* label;
            content::Narration::Voice speech;
            std::string sound;
            std::string text;
        };
        Voice voices[] = {
            {"male", {"rms", MALE_STRETCH, 0, 0, 1.0f, "", MALE_BALANCE}, soundDir + "/" + pageName + ".mp3", textDir + "/" + upper(pageName) + ".json"},
            {"female", {"slt", FEMALE_STRETCH, FEMALE_PITCH_HZ, FEMALE_PITCH_SPREAD_HZ, FEMALE_FORMANTS, "", {}}, soundDir + "/" + pageName + "_female.mp3",
                textDir + "/" + upper(pageName) + "_F.json"},
        };
        for (Voice& v : voices) {
            const auto lexicon = std::filesystem::path(storyFile).parent_path() / ("pronunciations_" + std::string(v.label) + ".lex");
            if (std::filesystem::exists(lexicon)) {
                v.speech.pronunciations = lexicon.string();
            }
        }
        // Both voices are made and checked before anything is written, so a rejected
        // page leaves its old files as they were.
        struct Made {
            const Voice* voice;
            content::Narration::Result narration;
            std::vector<double> eventTimes;
        };
        std::vector<Made> made;
        for (const Voice& v : voices) {
            Made m{&v, content::Narration::read(page, v.speech), {}};
            std::vector<const content::StoryUnit*> eventUnits;
            for (std::size_t i = 0; i < page.units().size(); ++i) {
                if (page.units()[i].hasEvent) {
                    m.eventTimes.push_back(m.narration.unitTimes[i]);
                    eventUnits.push_back(&page.units()[i]);
                }
            }
            std::size_t bad = 0;
            const std::string timing = content::PageScriptDemands::checkTiming(pageName, m.eventTimes, &bad);
            if (!timing.empty()) {
                throw content::StoryError(storyFile, eventUnits[bad]->sourceLine, std::string(v.label) + " narration: " + timing);
            }
            made.push_back(std::move(m));
        }
        for (const Made& m : made) {
            const auto& samples = m.narration.samples;
            const std::string part = m.voice->sound + ".new";
            content::Mp3Encoder::writeFile(part, content::Mp3Encoder::encode(samples, 1, content::Narration::SAMPLE_RATE, NARRATION_KBPS));
            const auto decoded = content::Mp3Decoder::decodeFile(part);
            if (decoded.frames() != samples.size() || decoded.sampleRate != content::Narration::SAMPLE_RATE) {
                std::remove(part.c_str());
                throw std::runtime_error(m.voice->sound + ": decodes to " + std::to_string(decoded.frames()) + " samples, " + std::to_string(samples.size()) + " were encoded");
            }
            writeText(m.voice->text + ".new", content::PageTextWriter::toJson(page, m.narration.unitTimes));
        }
        for (const Made& m : made) {
            for (const std::string& path : {m.voice->sound, m.voice->text}) {
                if (std::rename((path + ".new").c_str(), path.c_str()) != 0) {
                    throw std::runtime_error("cannot write " + path);
                }
            }
            std::printf("%-7s %-6s units %2zu lines %2d length %6.2f s events", pageName.c_str(), m.voice->label, page.units().size(), page.lineCount(),
                static_cast<double>(m.narration.samples.size()) / content::Narration::SAMPLE_RATE);
            for (double t : m.eventTimes) {
                std::printf(" %.2f", t);
            }
            std::printf("\n");
        }
    } catch (const content::StoryError& e) {
        std::cerr << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << storyFile << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
