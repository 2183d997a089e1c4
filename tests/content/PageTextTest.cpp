/*
 * Checks the packaged page texts against their narration recordings, for each page and each of the
 * four voices. A text file is read into units, whose markers, times and line breaks are checked
 * first; then the recording is decoded and the moments where speech starts again after a pause are
 * compared with the unit times. Those differences are gathered over all pages and judged together
 * at the end, since single words vary too much. A second test compares each slow reading with its
 * normal one.
 */
#include "ContentFiles.h"

#include "content/Mp3Decoder.h"
#include "content/PageScriptDemands.h"
#include "content/StoryPage.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

struct Unit {
    std::string text; // markers removed
    // Seconds from the start of the recording.
    double time = 0;
    bool event = false;
    std::string eventName;
    bool lineEnd = false;
};

std::string readFile(const std::string& path)
{
    // Binary mode keeps the bytes as they are, so the byte-order mark can be recognised. A file
    // that cannot be opened gives an empty string, which the JSON parser then rejects with an
    // exception.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Reads a page text file the way the app does: byte-order mark skipped, the
// first event marker and the first "#" taken out of each unit.
std::vector<Unit> readPageText(const std::string& path, std::string& text)
{
    std::string bytes = readFile(path);
    // Searching backwards from position 0 can match only at the very start, so this is a plain
    // "starts with" test.
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        bytes.erase(0, 3);
    }
    const auto json = nlohmann::json::parse(bytes);
    text = json.at("text").get<std::string>();
    std::vector<Unit> units;
    static const std::regex marker("@[\\w ]*@");
    for (const auto& entry : json.at("wordTiming")) {
        Unit u;
        std::string word = entry.at("word").get<std::string>();
        std::smatch m;
        if (std::regex_search(word, m, marker)) {
            u.event = true;
            // The match points into word, so the name is copied out before the erase below changes
            // that string. Dropping the first and last character removes the @ signs: "@go@" gives
            // "go".
            u.eventName = m.str().substr(1, m.length() - 2);
            word.erase(static_cast<std::size_t>(m.position()), static_cast<std::size_t>(m.length()));
        }
        if (const auto hash = word.find('#'); hash != std::string::npos) {
            u.lineEnd = true;
            word.erase(hash, 1);
        }
        u.text = word;
        u.time = entry.at("time").is_null() ? 0.0 : entry.at("time").get<double>();
        EXPECT_TRUE(entry.at("start").is_number_integer()) << path;
        // The length in the file counts bytes of the cleaned text, so this must come after both
        // markers are removed: "Straw.#" has length 6.
        EXPECT_EQ(entry.at("length").get<std::size_t>(), u.text.size()) << path << " " << u.text;
        units.push_back(u);
    }
    return units;
}

// Splits at white space only, so punctuation belongs to its word: "come in!" is two words.
int wordCount(const std::string& s)
{
    std::istringstream in(s);
    std::string w;
    int n = 0;
    while (in >> w) {
        ++n;
    }
    return n;
}

// Suffixes added to a page's name: for a page called page1, "_F" and "_female.mp3" give
// PAGE1_F.json and page1_female.mp3.
struct Voice {
    const char* label;
    const char* textSuffix;
    const char* soundSuffix;
};
// Both narrators at both speeds: the slower reading is measured as the normal one.
const Voice VOICES[] = {{"male", "", ".mp3"}, {"female", "_F", "_female.mp3"},
    {"male slow", "_SLOW", "_slow.mp3"}, {"female slow", "_F_SLOW", "_female_slow.mp3"}};

std::string upper(std::string s)
{
    for (auto& c : s) {
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// Speech onsets near the unit times: for every unit that follows a pause,
// the first 3.3 ms hop after the pause whose level is within 30 dB of the
// page's speech level.
struct Onset {
    // Positive where the voice starts later than the text says.
    double difference; // seconds, onset minus unit time
    std::string where;
};

void onsetDifferences(const content::Mp3Decoder::Audio& audio, const std::vector<Unit>& units, const std::string& where, std::vector<Onset>& out)
{
    // 147 samples: an exact 300th of a second at 44100 Hz, so hop times do not drift.
    constexpr double HOPS_PER_SECOND = 300.0;
    const int hop = static_cast<int>(static_cast<double>(audio.sampleRate) / HOPS_PER_SECOND);
    std::vector<double> level;
    // Each window is two hops long and starts one hop after the last, so neighbours overlap by
    // half. A remainder too short for a full window is left out.
    for (std::size_t i = 0; i + static_cast<std::size_t>(2 * hop) <= audio.samples.size(); i += static_cast<std::size_t>(hop)) {
        double e = 0;
        for (std::size_t j = i; j < i + static_cast<std::size_t>(2 * hop); ++j) {
            e += static_cast<double>(audio.samples[j]) * audio.samples[j];
        }
        level.push_back(std::sqrt(e / (2 * hop)));
    }
    double active = 0;
    int n = 0;
    for (double l : level) {
        // Hops at or below 300 are taken as silence and kept out of the mean, or long pauses would
        // pull the speech level down.
        if (l > 300) {
            active += l * l;
            ++n;
        }
    }
    // 30 dB down is a factor of about 0.032, so a speech level of 3000 puts the limit near 95.
    // Without any loud hop the limit is 0, nothing counts as quiet and no onset is reported.
    const double quiet = std::sqrt(active / std::max(n, 1)) * std::pow(10.0, -30.0 / 20.0);
    // Window h is centred on (h + 1) / 300 s, so a time of 1.0 s belongs to hop 299; the + 1 where
    // the onset is recorded undoes this.
    const auto hopOf = [&](double t) { return static_cast<long>(std::lround(t * HOPS_PER_SECOND - 1.0)); }; // window centred on t
    // In hops, 30, 18 and 9: the pause is looked for from 100 ms before the unit time to 30 ms
    // after it, and the onset up to 60 ms after it.
    const long lookBack = static_cast<long>(0.1 * HOPS_PER_SECOND);
    const long after = static_cast<long>(0.06 * HOPS_PER_SECOND);
    const long slack = static_cast<long>(0.03 * HOPS_PER_SECOND);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const Unit& u = units[i];
        // Only where the voice pauses (page start, after punctuation) is an onset plain to see.
        const std::string before = i == 0 ? std::string(".") : units[i - 1].text;
        if (std::string(".,!?\";").find(before.back()) == std::string::npos) {
            continue;
        }
        const long center = hopOf(u.time);
        const long from = std::max(0L, center - lookBack);
        const long to = std::min(static_cast<long>(level.size()) - 1, center + after);
        long lastQuiet = -1;
        // Runs to the end without stopping, so that the last quiet hop wins and a short dip
        // earlier in the pause is not taken for its end.
        for (long h = from; h <= center + slack && h <= to; ++h) {
            if (level[static_cast<std::size_t>(h)] < quiet) {
                lastQuiet = h;
            }
        }
        if (lastQuiet < 0) {
            continue; // joined to the word before: no onset to see
        }
        for (long h = lastQuiet + 1; h <= to; ++h) {
            if (level[static_cast<std::size_t>(h)] >= quiet) {
                out.push_back({(static_cast<double>(h) + 1.0) / HOPS_PER_SECOND - u.time, where + " \"" + u.text + "\""});
                break;
            }
        }
    }
}

} // namespace

TEST(PageTextTest, EveryPageTextFitsItsPageAndItsRecording)
{
    const std::string root = contentSourceDir() + "/assets/";
    std::vector<Onset> onsets;
    for (const std::string& page : content::PageScriptDemands::pageNames()) {
        for (const Voice& v : VOICES) {
            SCOPED_TRACE(page + " " + v.label);
            const std::string textPath = root + "data/text/" + upper(page) + v.textSuffix + ".json";
            std::string text;
            std::vector<Unit> units;
            // A failed ASSERT leaves the whole test, so the pages after a broken file are not
            // looked at.
            ASSERT_NO_THROW(units = readPageText(textPath, text)) << textPath;
            ASSERT_FALSE(units.empty());

            std::vector<std::string> events;
            // Starts with one empty line and each mark opens another, so two marks make three
            // lines, the fewest accepted.
            std::vector<std::string> lines(1);
            double previous = 0;
            for (const Unit& u : units) {
                if (u.event) {
                    events.push_back(u.eventName);
                }
                const int words = wordCount(u.text);
                EXPECT_GE(words, 1) << u.text;
                EXPECT_LE(words, 3) << u.text;
                EXPECT_GE(u.time, previous) << u.text;
                // 1.234 s passes, being 1234 ms; 1.2345 s is half a millisecond off and fails.
                EXPECT_NEAR(u.time * 1000, std::round(u.time * 1000), 1e-6) << "three decimals";
                previous = u.time;
                lines.back() += (lines.back().empty() ? "" : " ") + u.text;
                if (u.lineEnd) {
                    lines.emplace_back();
                }
                EXPECT_NE(text.find(u.text), std::string::npos) << u.text;
            }
            EXPECT_FALSE(units.back().lineEnd) << "a mark on the last unit opens an empty line";
            EXPECT_EQ(events, content::PageScriptDemands::eventNames(page));
            EXPECT_GE(lines.size(), 3u);
            EXPECT_LE(lines.size(), static_cast<size_t>(content::StoryPage::MAX_LINES));
            for (const auto& line : lines) {
                EXPECT_LE(line.size(), 45u) << line;
            }

            const std::string soundPath = root + "sound/" + page + v.soundSuffix;
            content::Mp3Decoder::Audio audio;
            ASSERT_NO_THROW(audio = content::Mp3Decoder::decodeFile(soundPath));
            EXPECT_EQ(audio.sampleRate, 44100);
            EXPECT_EQ(audio.channels, 1);
            // With the next check, this places the start of the last unit: in a 20 s recording,
            // after 16.0 s and before 19.7 s.
            EXPECT_LT(units.back().time, audio.seconds() - 0.3) << "the last unit is spoken before the end";
            EXPECT_GT(units.back().time, audio.seconds() - 4.0) << "no long quiet after the last unit";
            EXPECT_LT(units.front().time, 0.5);
            onsetDifferences(audio, units, page + " " + v.label, onsets);
            std::printf("%-7s %-11s units %2zu lines %2zu narration %6.2f s\n", page.c_str(), v.label, units.size(), lines.size(), audio.seconds());
        }
    }
    // Also guards the indexing and the division below, which need at least one onset.
    ASSERT_GT(onsets.size(), 100u);
    // Ordered by size without regard to sign, so a position in the list is a quantile and the
    // worst cases stand last.
    std::sort(onsets.begin(), onsets.end(), [](const Onset& a, const Onset& b) { return std::fabs(a.difference) < std::fabs(b.difference); });
    const auto at = [&](double q) { return std::fabs(onsets[static_cast<std::size_t>(q * static_cast<double>(onsets.size() - 1))].difference) * 1000; };
    // The sign is kept here to show a shift common to all units, which the median of sizes cannot
    // tell from scatter: +20 and -20 ms average to 0.
    double signedSum = 0;
    for (const auto& o : onsets) {
        signedSum += o.difference;
    }
    std::printf("alignment: %zu units after a pause; |onset - time| median %.0f ms, 90%% %.0f ms, worst %.0f ms; mean signed %.0f ms\n",
        onsets.size(), at(0.5), at(0.9), at(1.0), signedSum / static_cast<double>(onsets.size()) * 1000);
    // The size is unsigned, so subtracting 5 from a shorter list would wrap round to a huge index.
    for (std::size_t i = onsets.size() >= 5 ? onsets.size() - 5 : 0; i < onsets.size(); ++i) {
        std::printf("  %+5.0f ms %s\n", onsets[i].difference * 1000, onsets[i].where.c_str());
    }
    EXPECT_LE(at(0.5), 30.0);
    EXPECT_LE(at(1.0), 80.0) << "a stop consonant's closure is silent, so its burst comes late";
}

// The slower reading is the normal one stretched: every unit time divided by
// the speed (to the page text's millisecond) and the recording as much longer.
TEST(PageTextTest, TheSlowerReadingIsTheNormalOneStretched)
{
    constexpr double SPEED = 0.8;
    const std::string root = contentSourceDir() + "/assets/";
    for (const std::string& page : content::PageScriptDemands::pageNames()) {
        for (std::size_t v = 0; v < 2; ++v) {
            const Voice& normal = VOICES[v];
            // Relies on the order of VOICES, where each slow voice stands two places after its
            // normal one.
            const Voice& slow = VOICES[v + 2];
            SCOPED_TRACE(page + " " + slow.label);
            std::string text, slowText;
            const auto units = readPageText(root + "data/text/" + upper(page) + normal.textSuffix + ".json", text);
            const auto slowUnits = readPageText(root + "data/text/" + upper(page) + slow.textSuffix + ".json", slowText);
            EXPECT_EQ(slowText, text);
            ASSERT_EQ(slowUnits.size(), units.size());
            for (std::size_t i = 0; i < units.size(); ++i) {
                EXPECT_EQ(slowUnits[i].text, units[i].text);
                // A unit at 1.001 s comes to 1.25125 s when slowed, written as 1.251.
                EXPECT_NEAR(slowUnits[i].time, std::round(units[i].time / SPEED * 1000) / 1000, 1e-9) << units[i].text;
            }
            const double seconds = content::Mp3Decoder::decodeFile(root + "sound/" + page + normal.soundSuffix).seconds();
            const double slowSeconds = content::Mp3Decoder::decodeFile(root + "sound/" + page + slow.soundSuffix).seconds();
            EXPECT_NEAR(slowSeconds, seconds / SPEED, 0.02);
        }
    }
}
