#include "Narration.h"

#include "Resampler.h"
#include "SpanLowering.h"
#include "SpeechSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace content {

namespace {

bool endsSentence(const std::string& word)
{
    std::string w = word;
    while (!w.empty() && (w.back() == '"' || w.back() == '\'')) {
        w.pop_back();
    }
    return !w.empty() && (w.back() == '.' || w.back() == '!' || w.back() == '?');
}

std::string withoutMarks(std::string word)
{
    while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.back()))) {
        word.pop_back();
    }
    while (!word.empty() && std::ispunct(static_cast<unsigned char>(word.front()))) {
        word.erase(word.begin());
    }
    return word;
}

// The quiet laid after a word when more of its sentence follows.
double pauseAfter(const std::string& word, bool inQuotation)
{
    const std::string bare = withoutMarks(word);
    double pause = 0;
    if (bare == "Sniff-Sniff" || bare == "Snuff-Snuff" || bare == "Snaff-Snaff") {
        pause = Narration::NAME_PAUSE;
    }
    if (inQuotation && word.back() == ',') {
        pause = std::max(pause, Narration::QUOTED_COMMA_PAUSE);
    }
    return pause;
}

std::string lowerCase(std::string s)
{
    for (auto& c : s) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return s;
}

// Which words are the wolf's refrain: every quotation whose words are one of it.
std::vector<bool> wolfsWords(const std::vector<std::string>& words)
{
    std::vector<bool> wolfs(words.size(), false);
    for (std::size_t open = 0; open < words.size(); ++open) {
        if (words[open].front() != '"') {
            continue;
        }
        std::size_t close = open;
        while (close + 1 < words.size() && words[close].back() != '"') {
            ++close;
        }
        std::string said;
        for (std::size_t i = open; i <= close; ++i) {
            said += (i == open ? "" : " ") + lowerCase(withoutMarks(words[i]));
        }
        const auto& refrain = Narration::wolfsRefrain();
        if (std::find(refrain.begin(), refrain.end(), said) != refrain.end()) {
            std::fill(wolfs.begin() + static_cast<long>(open), wolfs.begin() + static_cast<long>(close) + 1, true);
        }
        open = close;
    }
    return wolfs;
}

// The wolf's words of one sentence (words [first, first + wordStarts.size())
// of the page) lowered: the speech and its word times.
void lowerWolfsWords(SpeechSynth::Speech& speech, const std::vector<bool>& wolfs, std::size_t first)
{
    const std::size_t count = speech.wordStarts.size();
    for (std::size_t a = 0; a < count; ++a) {
        if (!wolfs[first + a]) {
            continue;
        }
        std::size_t b = a;
        while (b < count && wolfs[first + b]) {
            ++b;
        }
        const auto sampleAt = [&](double t) { return static_cast<std::size_t>(std::lround(t * speech.sampleRate)); };
        const std::size_t from = sampleAt(speech.wordStarts[a]);
        const std::size_t to = b < count ? sampleAt(speech.wordStarts[b]) : speech.samples.size();
        const std::size_t length = SpanLowering::lower(speech.samples, speech.sampleRate, from, to, Narration::WOLF_SEMITONES, Narration::WOLF_PACE);
        const double stretch = 1.0 / Narration::WOLF_PACE;
        const double begin = static_cast<double>(from) / speech.sampleRate;
        for (std::size_t i = a + 1; i < b; ++i) {
            speech.wordStarts[i] = begin + (speech.wordStarts[i] - begin) * stretch;
        }
        const double grown = static_cast<double>(length) / speech.sampleRate - static_cast<double>(to - from) / speech.sampleRate;
        for (std::size_t i = b; i < count; ++i) {
            speech.wordStarts[i] += grown;
        }
        a = b;
    }
}

// One gain for the whole page: speech at -18 dBFS RMS over its voiced parts,
// peaks kept below -1 dBFS.
void normalise(std::vector<float>& s, int rate)
{
    const std::size_t frame = static_cast<std::size_t>(rate / 100);
    double sum = 0;
    std::size_t count = 0;
    float peak = 0;
    for (std::size_t i = 0; i + frame <= s.size(); i += frame) {
        double e = 0;
        for (std::size_t j = i; j < i + frame; ++j) {
            e += static_cast<double>(s[j]) * s[j];
            peak = std::max(peak, std::fabs(s[j]));
        }
        if (e / static_cast<double>(frame) > 1e-4) { // louder than -40 dBFS
            sum += e;
            count += frame;
        }
    }
    if (count == 0 || peak == 0) {
        return;
    }
    const double rms = std::sqrt(sum / static_cast<double>(count));
    const double gain = std::min(std::pow(10.0, -18.0 / 20.0) / rms, 0.89 / peak);
    for (auto& v : s) {
        v = static_cast<float>(v * gain);
    }
}

// The samples of one sentence worth keeping: from a little before its first
// sound (40 dB under its peak) to a little after its last (50 dB under), the
// start never later than where its first word begins.
std::pair<std::size_t, std::size_t> soundedPart(const SpeechSynth::Speech& speech, int rate)
{
    const auto& s = speech.samples;
    float peak = 0;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
    }
    if (peak == 0) {
        return {0, s.size()};
    }
    std::size_t firstLoud = 0;
    while (firstLoud < s.size() && std::fabs(s[firstLoud]) < 0.01f * peak) {
        ++firstLoud;
    }
    std::size_t lastLoud = s.size();
    while (lastLoud > firstLoud && std::fabs(s[lastLoud - 1]) < 0.003f * peak) {
        --lastLoud;
    }
    const auto margin = [rate](double seconds) { return static_cast<std::size_t>(std::lround(seconds * rate)); };
    std::size_t from = firstLoud > margin(Narration::HEAD_MARGIN) ? firstLoud - margin(Narration::HEAD_MARGIN) : 0;
    if (!speech.wordStarts.empty()) {
        from = std::min(from, static_cast<std::size_t>(std::max(0.0, std::floor(speech.wordStarts.front() * rate))));
    }
    const std::size_t to = std::min(s.size(), lastLoud + margin(Narration::TAIL_MARGIN));
    return {from, to};
}

} // namespace

const std::vector<std::string>& Narration::wolfsRefrain()
{
    static const std::vector<std::string> refrain = {
        "little pig little pig let me come in",
        "then i'll huff and i'll puff and i'll blow your house in",
    };
    return refrain;
}

Narration::Result Narration::read(const StoryPage& page, const Voice& voice)
{
    SpeechSynth synth(voice.flite);
    synth.setDurationStretch(voice.stretch);
    synth.setPitch(voice.pitchMeanHz, voice.pitchStddevHz);
    synth.setFormantScale(voice.formantScale);
    if (!voice.pronunciations.empty()) {
        synth.usePronunciations(voice.pronunciations);
    }

    // Words in reading order, with the unit each belongs to.
    std::vector<std::string> words;
    std::vector<std::size_t> unitOfWord;
    for (std::size_t u = 0; u < page.units().size(); ++u) {
        std::istringstream in(page.units()[u].text);
        std::string w;
        while (in >> w) {
            words.push_back(w);
            unitOfWord.push_back(u);
        }
    }

    const std::vector<bool> wolfs = wolfsWords(words);

    std::vector<float> audio;
    int rate = 0;
    std::vector<double> wordTimes;
    std::size_t first = 0;
    bool quoted = false; // a character's words, between quotation marks
    while (first < words.size()) {
        std::size_t last = first;
        // A sentence ends at its mark, unless speech goes on in lower case
        // ("No!" squeaked Sniff-Sniff), which flite reads as one breath.
        while (last + 1 < words.size() && !(endsSentence(words[last]) && !std::islower(static_cast<unsigned char>(words[last + 1][0])))) {
            ++last;
        }
        std::string sentence;
        for (std::size_t i = first; i <= last; ++i) {
            sentence += (i == first ? "" : " ") + words[i];
        }
        // flite's voices make their breath and hiss from rand(): seeded alike
        // for every sentence, a sentence sounds the same whatever was said
        // before it in this process (the other narrator, an earlier page or
        // sentence), so a change to one word or one voice moves nothing else.
        std::srand(1);
        SpeechSynth::Speech speech = synth.speak(sentence);
        lowerWolfsWords(speech, wolfs, first);
        rate = speech.sampleRate;
        const auto [from, to] = soundedPart(speech, rate);
        if (first == 0) {
            audio.insert(audio.end(), static_cast<std::size_t>(std::lround(LEAD_IN * rate)), 0.0f);
        }
        const double offset = static_cast<double>(audio.size()) / rate - static_cast<double>(from) / rate;
        // The sentence's samples, with the pauses within it laid in where the
        // next word begins, the voice faded out and in over 4 ms around each.
        const std::size_t fade = static_cast<std::size_t>(rate / 250);
        std::vector<std::size_t> fadeIns;
        std::size_t copied = from;
        double shift = 0;
        for (std::size_t i = first; i <= last; ++i) {
            quoted = quoted || words[i].front() == '"';
            const double pause = i < last ? pauseAfter(words[i], quoted) : 0.0;
            quoted = quoted && words[i].back() != '"';
            wordTimes.push_back(offset + speech.wordStarts[i - first] + shift);
            if (pause <= 0) {
                continue;
            }
            const auto at = std::clamp(static_cast<std::size_t>(std::lround(speech.wordStarts[i + 1 - first] * rate)), copied, to);
            audio.insert(audio.end(), speech.samples.begin() + static_cast<long>(copied), speech.samples.begin() + static_cast<long>(at));
            for (std::size_t k = 0; k < fade && k < audio.size(); ++k) {
                audio[audio.size() - 1 - k] *= static_cast<float>(k) / static_cast<float>(fade);
            }
            const auto quiet = static_cast<std::size_t>(std::lround(pause * rate));
            audio.insert(audio.end(), quiet, 0.0f);
            shift += static_cast<double>(quiet) / rate;
            fadeIns.push_back(audio.size());
            copied = at;
        }
        audio.insert(audio.end(), speech.samples.begin() + static_cast<long>(copied), speech.samples.begin() + static_cast<long>(to));
        for (std::size_t at : fadeIns) {
            for (std::size_t k = 0; k < fade && at + k < audio.size(); ++k) {
                audio[at + k] *= static_cast<float>(k) / static_cast<float>(fade);
            }
        }
        const double pause = last + 1 < words.size() ? SENTENCE_PAUSE : TAIL;
        audio.insert(audio.end(), static_cast<std::size_t>(std::lround(pause * rate)), 0.0f);
        first = last + 1;
    }

    std::vector<float> resampled = Resampler::convert(Equaliser::apply(audio, rate, voice.balance), rate, SAMPLE_RATE);
    normalise(resampled, SAMPLE_RATE);
    Result result;
    result.samples.reserve(resampled.size());
    for (float v : resampled) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        result.samples.push_back(static_cast<std::int16_t>(q));
    }
    result.unitTimes.assign(page.units().size(), 0.0);
    for (std::size_t i = words.size(); i-- > 0;) {
        result.unitTimes[unitOfWord[i]] = wordTimes[i]; // ends on the unit's first word
    }
    return result;
}

} // namespace content
