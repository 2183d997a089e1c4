#include "kar/audio/RecordingAligner.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <vector>
#include "kar/audio/SpeechFeatures.h"

namespace {

constexpr double LOWEST_HZ = 80;
constexpr double HIGHEST_HZ = 7600;
// How much higher the reader's formants may lie than the narrator's: a step
// of 10 %, up to four either way (a child to a man, a man to a woman).
constexpr double FORMANT_STEP = 1.1;
constexpr int FORMANT_STEPS = 4;
// Frames of the voice's level above the threshold that count as speech starting (not a click).
constexpr size_t SPEECH_RUN = 5;
// Frames kept ahead of the first loud one and after the last: a word's soft start and end.
constexpr size_t SPEECH_MARGIN = 3;
// The band of the rough warps: this many of their frames (6 s) either side
// of the diagonal at least, or this share of the longer span.
constexpr size_t BAND_FRAMES = 150;
constexpr double BAND_SHARE = 0.2;
// Frames averaged into one for the rough warps that choose the formant
// ratio; the fine warp keeps within this many frames of the best one's path.
constexpr size_t ROUGH_FRAMES = 4;
constexpr size_t ROUGH_MARGIN = 40;
// How far apart voice and quiet lie, against cepstra of deviation 1.
constexpr float LEVEL_WEIGHT = 2.f;
// What a step that holds one reading still costs beyond its frames' distance:
// without it the warp wanders, one voice's vowel standing in for several of
// the other's, and loses its place for seconds. Steps that take up a
// difference of pace are still needed and cost the same wherever they fall.
constexpr float STEP_PENALTY = 3.f;
// Cepstra and the level, and their slopes.
constexpr size_t VALUES = SpeechFeatures::COEFFICIENTS + 1;
constexpr size_t DIMENSIONS = 2 * VALUES;

struct Span {
    size_t first = 0, last = 0; // frames, inclusive
    float threshold = 0;        // dB: louder frames are voice
    size_t frames() const { return last - first + 1; }
};

// Where the voice is: from the first to the last run of frames louder than
// the background (the quietest tenth of the frames) by 6 dB, or than 35 dB
// below the loudest, whichever is higher. Null when nothing is.
std::optional<Span> spokenSpan(const SpeechFeatures& features) {
    const size_t n = features.frames();
    std::vector<float> levels(n);
    for (size_t i = 0; i < n; ++i) levels[i] = features.levelDb(i);
    const float peak = *std::max_element(levels.begin(), levels.end());
    if (peak < RecordingAligner::SILENCE_DB) return std::nullopt;
    std::vector<float> sorted = levels;
    std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(n / 10), sorted.end());
    const float background = sorted[n / 10];
    const float threshold = std::max(peak - 35.f, background + 6.f);
    if (threshold > peak - 3.f) return std::nullopt;
    auto loudRunAt = [&](size_t i) {
        if (i + SPEECH_RUN > n) return false;
        for (size_t k = i; k < i + SPEECH_RUN; ++k)
            if (levels[k] < threshold) return false;
        return true;
    };
    std::optional<size_t> first, last;
    for (size_t i = 0; i + SPEECH_RUN <= n && !first; ++i)
        if (loudRunAt(i)) first = i;
    if (!first) return std::nullopt;
    for (size_t i = n - SPEECH_RUN + 1; i-- > *first && !last;)
        if (loudRunAt(i)) last = i + SPEECH_RUN - 1;
    return Span{*first > SPEECH_MARGIN ? *first - SPEECH_MARGIN : 0, std::min(n - 1, *last + SPEECH_MARGIN), threshold};
}

// A span's frames as the warp compares them, DIMENSIONS values a frame.
struct Frames {
    std::vector<float> values;
    size_t count = 0;
    const float* operator[](size_t i) const { return values.data() + i * DIMENSIONS; }
};

// Voice frames: their cepstra on the band, each coefficient brought to mean
// 0 and deviation 1 over the voice of the span (so a voice's and a
// microphone's colour drop out). Quiet frames: the same neutral cepstrum for
// every reader, whatever the room's noise. Then a level that tells the two
// apart, and the slope of every value over +-2 frames.
Frames normalised(const SpeechFeatures& features, size_t band, Span span) {
    constexpr size_t C = SpeechFeatures::COEFFICIENTS;
    const size_t n = span.frames();
    auto voiced = [&](size_t i) { return features.levelDb(span.first + i) >= span.threshold; };
    Frames out{std::vector<float>(n * DIMENSIONS, 0.f), n};
    auto& v = out.values;
    for (size_t c = 0; c < C; ++c) {
        double sum = 0, squares = 0, count = 0;
        for (size_t i = 0; i < n; ++i) {
            if (!voiced(i)) continue;
            const double x = features.cepstrum(band, span.first + i)[c];
            sum += x;
            squares += x * x;
            ++count;
        }
        const double mean = sum / std::max(1.0, count);
        const double deviation = std::sqrt(std::max(1e-9, squares / std::max(1.0, count) - mean * mean));
        for (size_t i = 0; i < n; ++i)
            if (voiced(i)) v[i * DIMENSIONS + c] = static_cast<float>((features.cepstrum(band, span.first + i)[c] - mean) / deviation);
    }
    for (size_t i = 0; i < n; ++i)
        v[i * DIMENSIONS + C] = voiced(i) ? LEVEL_WEIGHT * (1.f + (features.levelDb(span.first + i) - span.threshold) / 20.f)
                                          : -LEVEL_WEIGHT;
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < VALUES; ++c) {
            auto at = [&](std::ptrdiff_t k) {
                const auto j = std::clamp<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(i) + k, 0, static_cast<std::ptrdiff_t>(n - 1));
                return v[static_cast<size_t>(j) * DIMENSIONS + c];
            };
            v[i * DIMENSIONS + VALUES + c] = (2 * (at(2) - at(-2)) + (at(1) - at(-1))) / 10.f;
        }
    return out;
}

// Every `factor` frames averaged into one.
Frames rough(const Frames& frames, size_t factor) {
    Frames out{std::vector<float>((frames.count + factor - 1) / factor * DIMENSIONS, 0.f), (frames.count + factor - 1) / factor};
    for (size_t i = 0; i < frames.count; ++i)
        for (size_t d = 0; d < DIMENSIONS; ++d) out.values[i / factor * DIMENSIONS + d] += frames[i][d];
    for (size_t i = 0; i < out.count; ++i) {
        const auto taken = static_cast<float>(std::min(factor, frames.count - i * factor));
        for (size_t d = 0; d < DIMENSIONS; ++d) out.values[i * DIMENSIONS + d] /= taken;
    }
    return out;
}

float distance(const float* a, const float* b) {
    float sum = 0;
    for (size_t k = 0; k < DIMENSIONS; ++k) {
        const float d = a[k] - b[k];
        sum += d * d;
    }
    return std::sqrt(sum);
}

// The cells a warp may pass: for every frame i of a, the frames lo[i] to
// hi[i] of b. Both never fall from a row to the next, and the rows overlap.
struct Band {
    std::vector<size_t> lo, hi;
};

// Around the diagonal of a's n frames and b's m.
Band diagonalBand(size_t n, size_t m) {
    const size_t half = std::max(BAND_FRAMES, static_cast<size_t>(BAND_SHARE * static_cast<double>(std::max(n, m))));
    Band band{std::vector<size_t>(n), std::vector<size_t>(n)};
    for (size_t i = 0; i < n; ++i) {
        const double centre = n > 1 ? static_cast<double>(i) * static_cast<double>(m - 1) / static_cast<double>(n - 1) : 0;
        const auto c = static_cast<size_t>(std::lround(centre));
        band.lo[i] = c > half ? c - half : 0;
        band.hi[i] = std::min(m - 1, c + half);
    }
    return band;
}

struct Warp {
    // For every frame of a, the first and the last frame of b that the warp pairs with it.
    std::vector<size_t> firstOf, lastOf;
    // What the warp cost per step of the two readings.
    double costPerFrame = 0;
};

// Around a rough warp's path, in frames ROUGH_FRAMES times as many: a's n and b's m.
Band bandAround(const Warp& rough, size_t n, size_t m) {
    Band band{std::vector<size_t>(n), std::vector<size_t>(n)};
    for (size_t i = 0; i < n; ++i) {
        const size_t r = std::min(i / ROUGH_FRAMES, rough.firstOf.size() - 1);
        const size_t first = rough.firstOf[r] * ROUGH_FRAMES, last = (rough.lastOf[r] + 1) * ROUGH_FRAMES - 1;
        band.lo[i] = first > ROUGH_MARGIN ? first - ROUGH_MARGIN : 0;
        band.hi[i] = std::min(m - 1, last + ROUGH_MARGIN);
    }
    band.lo[0] = 0;
    band.hi[n - 1] = m - 1;
    return band;
}

// The cheapest warp of a (the narration's span) onto b (the recording's)
// within the band. Null when cancelled. Progress runs from 0 to 1 over the rows.
std::optional<Warp> warp(const Frames& a, const Frames& b, const Band& band, const RecordingAligner::Progress& progress) {
    const size_t n = a.count, m = b.count;
    const auto& lo = band.lo;
    const auto& hi = band.hi;
    std::vector<size_t> offset(n + 1, 0);
    for (size_t i = 0; i < n; ++i) offset[i + 1] = offset[i] + (hi[i] - lo[i] + 1);
    // Per cell, the step that reached it: 0 diagonal, 1 from the row before, 2 from the frame before.
    std::vector<std::uint8_t> from(offset[n]);
    constexpr float NONE = std::numeric_limits<float>::infinity();
    std::vector<float> previous, current;
    for (size_t i = 0; i < n; ++i) {
        if (progress && i % 64 == 0 && !progress(static_cast<double>(i) / static_cast<double>(n))) return std::nullopt;
        current.assign(hi[i] - lo[i] + 1, NONE);
        // The row before's cost at column j, through plain pointers: unoptimised builds run this too.
        const size_t beforeLo = i > 0 ? lo[i - 1] : 1, beforeHi = i > 0 ? hi[i - 1] : 0;
        const float* above = previous.data();
        auto before = [&](size_t j) { return j >= beforeLo && j <= beforeHi ? above[j - beforeLo] : NONE; };
        float* row = current.data();
        std::uint8_t* steps = from.data() + offset[i];
        const float* ai = a[i];
        const size_t first = lo[i];
        for (size_t j = first; j <= hi[i]; ++j) {
            const float d = distance(ai, b[j]);
            float best = i == 0 && j == 0 ? d : NONE;
            std::uint8_t step = 0;
            if (j > 0) {
                if (const float diagonal = before(j - 1) + 2 * d; diagonal < best) best = diagonal, step = 0;
                if (j > first)
                    if (const float left = row[j - 1 - first] + d + STEP_PENALTY; left < best) best = left, step = 2;
            }
            if (const float up = before(j) + d + STEP_PENALTY; up < best) best = up, step = 1;
            row[j - first] = best;
            steps[j - first] = step;
        }
        previous.swap(current);
    }
    Warp out;
    out.costPerFrame = previous.back() / static_cast<double>(n + m);
    out.firstOf.assign(n, 0);
    out.lastOf.assign(n, m);
    size_t i = n - 1, j = m - 1;
    while (true) {
        out.firstOf[i] = j;
        if (out.lastOf[i] == m) out.lastOf[i] = j;
        if (i == 0 && j == 0) break;
        const std::uint8_t step = from[offset[i] + j - lo[i]];
        if (i == 0 || (step == 2 && j > 0)) --j;
        else if (step == 1 || j == 0) --i;
        else --i, --j;
    }
    if (progress && !progress(1.0)) return std::nullopt;
    return out;
}

RecordingAligner::Result failure(std::string why) {
    RecordingAligner::Result result;
    result.fault = std::move(why);
    return result;
}

RecordingAligner::Result cancelled() {
    RecordingAligner::Result result;
    result.cancelled = true;
    return result;
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// A part of the progress: from..to of the whole.
RecordingAligner::Progress part(const RecordingAligner::Progress& progress, double from, double to) {
    if (!progress) return {};
    return [&progress, from, to](double done) { return progress(from + (to - from) * done); };
}

} // namespace

RecordingAligner::Result RecordingAligner::align(std::span<const float> narration, int narrationRate,
                                                 const TextPageVO& narrationText, std::span<const float> recording,
                                                 int recordingRate, const Progress& progress) {
    if (narrationRate < 8000 || recordingRate < 8000)
        return failure("a rate below 8000 Hz cannot be aligned (narration " + std::to_string(narrationRate) +
                       " Hz, recording " + std::to_string(recordingRate) + " Hz)");
    if (narration.empty()) return failure("the narration has no samples");
    if (recording.empty()) return failure("the recording has no samples");

    // Band k of either reading is the one for a reader whose formants lie
    // FORMANT_STEP^k above the narrator's (or below, for the recording's):
    // the higher voice's band is the lower one's, raised. Each band stays
    // below what the slower rate holds.
    const double highest = std::min(HIGHEST_HZ, 0.475 * std::min(narrationRate, recordingRate));
    std::vector<SpeechFeatures::Band> lowered;
    for (int k = 0; k <= FORMANT_STEPS; ++k) {
        const double ratio = std::pow(FORMANT_STEP, k);
        lowered.push_back({LOWEST_HZ / ratio, highest / ratio});
    }
    // The levels first, which are quick: a recording that cannot be aligned is said at once.
    const auto referenceLevels = SpeechFeatures::compute(narration, narrationRate, {});
    const auto readingLevels = SpeechFeatures::compute(recording, recordingRate, {});
    const auto referenceSpan = spokenSpan(*referenceLevels);
    if (!referenceSpan) return failure("the narration holds no speech");
    const auto readingSpan = spokenSpan(*readingLevels);
    if (!readingSpan) return failure("the recording is silent: no speech louder than its background");
    const double spoken = static_cast<double>(referenceSpan->frames()) * referenceLevels->stepSeconds();
    const double read = static_cast<double>(readingSpan->frames()) * readingLevels->stepSeconds();
    if (read < SHORTEST_SHARE * spoken)
        return failure("the recording is too short: " + seconds(read) + " of speech for a page read in " + seconds(spoken));
    if (read > LONGEST_SHARE * spoken)
        return failure("the recording is too long: " + seconds(read) + " of speech for a page read in " + seconds(spoken));

    const auto reference = SpeechFeatures::compute(narration, narrationRate, lowered, part(progress, 0.0, 0.15));
    if (!reference) return cancelled();
    const auto reading = SpeechFeatures::compute(recording, recordingRate, lowered, part(progress, 0.15, 0.3));
    if (!reading) return cancelled();

    // The formant ratio whose rough warp fits best, then the fine warp with
    // it, near the rough one's path. k > 0: the reader's voice is higher, the
    // narration's band lowered.
    int best = 0;
    std::optional<Warp> bestRough;
    for (int k = -FORMANT_STEPS; k <= FORMANT_STEPS; ++k) {
        const auto share = static_cast<double>(k + FORMANT_STEPS) / (2 * FORMANT_STEPS + 1);
        const auto a = rough(normalised(*reference, static_cast<size_t>(std::max(k, 0)), *referenceSpan), ROUGH_FRAMES);
        const auto b = rough(normalised(*reading, static_cast<size_t>(std::max(-k, 0)), *readingSpan), ROUGH_FRAMES);
        auto tried = warp(a, b, diagonalBand(a.count, b.count),
                          part(progress, 0.3 + 0.5 * share, 0.3 + 0.5 * (share + 1.0 / (2 * FORMANT_STEPS + 1))));
        if (!tried) return cancelled();
        if (!bestRough || tried->costPerFrame < bestRough->costPerFrame) bestRough = std::move(tried), best = k;
    }
    const auto a = normalised(*reference, static_cast<size_t>(std::max(best, 0)), *referenceSpan);
    const auto b = normalised(*reading, static_cast<size_t>(std::max(-best, 0)), *readingSpan);
    const auto fine = warp(a, b, bandAround(*bestRough, a.count, b.count), part(progress, 0.8, 1.0));
    if (!fine) return cancelled();
    const auto& firstOf = fine->firstOf;

    // A moment of the narration to the recording's: through the warp inside
    // the spoken spans (between the frames either side of it), at the same
    // distance from the span's edge outside them.
    const double referenceStep = reference->stepSeconds(), readingStep = reading->stepSeconds();
    const double referenceStart = static_cast<double>(referenceSpan->first) * referenceStep;
    const double referenceEnd = static_cast<double>(referenceSpan->last) * referenceStep;
    const double readingStart = static_cast<double>(readingSpan->first) * readingStep;
    const double readingEnd = static_cast<double>(readingSpan->last) * readingStep;
    const double recordingLength = static_cast<double>(recording.size()) / recordingRate;
    auto toRecording = [&](double t) {
        if (t <= referenceStart) return std::max(0.0, readingStart - (referenceStart - t));
        if (t >= referenceEnd) return std::min(recordingLength, readingEnd + (t - referenceEnd));
        const double frame = (t - referenceStart) / referenceStep;
        const auto below = std::min(static_cast<size_t>(frame), firstOf.size() - 1);
        const auto above = std::min(below + 1, firstOf.size() - 1);
        const double fraction = frame - static_cast<double>(below);
        const double paired = static_cast<double>(firstOf[below]) * (1 - fraction) + static_cast<double>(firstOf[above]) * fraction;
        return readingStart + paired * readingStep;
    };

    auto page = std::make_shared<TextPageVO>();
    page->text = narrationText.text;
    double earliest = 0;
    for (const auto& block : narrationText.textBlockList) {
        auto copy = std::make_shared<TextBlockVO>(*block);
        // Units stay in reading order even where the narration's own times do not.
        earliest = std::max(earliest, std::round(toRecording(block->textBlockStartTime) * 1000.0) / 1000.0);
        copy->textBlockStartTime = earliest;
        page->textBlockList.push_back(std::move(copy));
    }
    Result result;
    result.page = std::move(page);
    result.formantRatio = std::pow(FORMANT_STEP, best);
    return result;
}
