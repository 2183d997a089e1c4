#pragma once
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include "kar/audio/RecordingAligner.h"
#include "kar/data/JSONTextParser.h"
#include "runtime/io/AppFolders.h"
#include "runtime/io/FileSystem.h"
#include "runtime/media/DecodedAudio.h"
#include "runtime/media/Mixer.h"
#include "runtime/media/Mp3Decoder.h"

// The alignment's ground truth: a page's female narration taken as a
// reader's recording, aligned to the male narration, and each found unit
// time set against the time the female page text knows. Units are paired by
// the word they begin at, so the two texts may cut the page differently
// (units that begin inside the other voice's unit are not compared) and may
// even differ by an edit (the words are matched as a longest common run).
class NarrationAlignment {
public:
    struct Voice {
        std::vector<float> samples;
        std::shared_ptr<TextPageVO> text;
    };

    // "Page3", male or female; empty samples and a null text when either cannot be read.
    static Voice load(const std::string& page, bool male) {
        Voice voice;
        std::string upper = page;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
        if (auto bytes = rt::FileSystem::readText("app:/assets/data/text/" + upper + (male ? "" : "_F") + ".json"))
            voice.text = JSONTextParser::parseBytes(*bytes);
        rt::DecodedAudio audio(1);
        const auto file = rt::AppFolders::instance().resolve("app:/assets/sound/" + page + (male ? "" : "_female") + ".mp3");
        if (!rt::Mp3Decoder::decode(file, audio).empty()) return voice;
        voice.samples = audio.mono();
        return voice;
    }

    static int rate() { return rt::Mixer::SAMPLE_RATE; }

    struct Outcome {
        RecordingAligner::Result result;
        // Found minus known, in ms, one per compared unit, in reading order.
        std::vector<double> offsetsMs;
    };

    static Outcome alignFemaleToMale(const std::string& page) {
        const Voice male = load(page, true), female = load(page, false);
        Outcome outcome;
        if (!male.text || !female.text || male.samples.empty() || female.samples.empty()) {
            outcome.result.fault = "cannot read " + page + "'s narrations";
            return outcome;
        }
        outcome.result = RecordingAligner::align(male.samples, rate(), *male.text, female.samples, rate());
        if (outcome.result.page) outcome.offsetsMs = offsets(*outcome.result.page, *female.text);
        return outcome;
    }

    // The units of found and known that begin at the same word, in reading order.
    using Pair = std::pair<std::shared_ptr<TextBlockVO>, std::shared_ptr<TextBlockVO>>;
    static std::vector<Pair> pairs(const TextPageVO& found, const TextPageVO& known) {
        const auto a = words(found), b = words(known);
        // Longest common run of words, then the units that begin at paired words.
        std::vector<std::vector<std::uint16_t>> common(a.size() + 1, std::vector<std::uint16_t>(b.size() + 1, 0));
        for (size_t i = a.size(); i-- > 0;)
            for (size_t j = b.size(); j-- > 0;)
                common[i][j] = a[i].word == b[j].word ? static_cast<std::uint16_t>(common[i + 1][j + 1] + 1)
                                                      : std::max(common[i + 1][j], common[i][j + 1]);
        std::vector<Pair> out;
        for (size_t i = 0, j = 0; i < a.size() && j < b.size();) {
            if (a[i].word == b[j].word) {
                if (a[i].unitStart && b[j].unitStart) out.emplace_back(a[i].unit, b[j].unit);
                ++i, ++j;
            } else if (common[i + 1][j] >= common[i][j + 1]) {
                ++i;
            } else {
                ++j;
            }
        }
        return out;
    }

    // Found minus known, in ms, per pair.
    static std::vector<double> offsets(const TextPageVO& found, const TextPageVO& known) {
        std::vector<double> out;
        for (const auto& [f, k] : pairs(found, known)) out.push_back((f->textBlockStartTime - k->textBlockStartTime) * 1000.0);
        return out;
    }

    static std::vector<double> magnitudes(std::vector<double> offsetsMs) {
        for (double& v : offsetsMs) v = std::abs(v);
        return offsetsMs;
    }

private:
    struct Word {
        std::string word; // lower case, letters and digits only
        bool unitStart;
        std::shared_ptr<TextBlockVO> unit;
    };

    static std::vector<Word> words(const TextPageVO& page) {
        std::vector<Word> out;
        for (const auto& block : page.textBlockList) {
            std::istringstream in(block->text);
            bool first = true;
            for (std::string token; in >> token;) {
                std::string word;
                for (unsigned char c : token)
                    if (std::isalnum(c) || c >= 0x80) word += static_cast<char>(std::tolower(c));
                if (word.empty()) continue;
                out.push_back({word, first, block});
                first = false;
            }
        }
        return out;
    }
};
