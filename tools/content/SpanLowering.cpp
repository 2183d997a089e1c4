#include "SpanLowering.h"

#include "PitchTracker.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr double UNVOICED_SPACING = 0.005; // seconds between the grains of unvoiced sound
constexpr double PI = 3.14159265358979323846;

struct Mark {
    long at;      // sample of the span
    long period;  // samples; the grain is twice as long
    bool voiced;
};

// Marks one period apart through the voiced parts, each moved to the
// waveform's peak near it so that every grain holds its pulse in the middle.
std::vector<Mark> analysisMarks(const std::vector<float>& x, int rate)
{
    const PitchTracker::Result pitch = PitchTracker::track(x, rate);
    const auto hzAt = [&](long t) {
        if (pitch.windowHz.empty()) {
            return 0.0;
        }
        // The window whose middle is nearest.
        const double seconds = static_cast<double>(t) / rate;
        const double step = PitchTracker::windowCentre(1) - PitchTracker::windowCentre(0);
        const long w = std::clamp(std::lround((seconds - PitchTracker::windowCentre(0)) / step), 0L, static_cast<long>(pitch.windowHz.size()) - 1);
        return pitch.windowHz[static_cast<std::size_t>(w)];
    };
    std::vector<Mark> marks;
    const long n = static_cast<long>(x.size());
    const long unvoiced = std::max(1L, std::lround(UNVOICED_SPACING * rate));
    long t = 0;
    bool wasVoiced = false;
    while (t < n) {
        const double hz = hzAt(t);
        if (hz <= 0) {
            marks.push_back({t, unvoiced, false});
            t += unvoiced;
            wasVoiced = false;
            continue;
        }
        const long period = std::max(2L, std::lround(rate / hz));
        // The first pulse of a voiced run is looked for over a whole period, the next ones near where they are due.
        const long reach = wasVoiced ? period / 5 : period / 2;
        long best = t;
        for (long k = std::max(0L, t - reach); k <= std::min(n - 1, t + reach); ++k) {
            if (x[static_cast<std::size_t>(k)] > x[static_cast<std::size_t>(best)]) {
                best = k;
            }
        }
        if (!marks.empty() && best <= marks.back().at) {
            best = t;
        }
        marks.push_back({best, period, true});
        t = best + period;
        wasVoiced = true;
    }
    return marks;
}

} // namespace

std::size_t SpanLowering::lower(std::vector<float>& samples, int rate, std::size_t from, std::size_t to, double semitones, double pace)
{
    to = std::min(to, samples.size());
    if (from >= to || pace <= 0) {
        return 0;
    }
    const std::vector<float> span(samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to));
    const std::vector<Mark> marks = analysisMarks(span, rate);
    const double periodScale = std::pow(2.0, -semitones / 12.0); // longer periods: lower
    const auto length = static_cast<long>(std::ceil(static_cast<double>(span.size()) / pace));
    std::vector<float> out(static_cast<std::size_t>(length), 0.0f);
    std::size_t nearest = 0;
    double s = 0;
    while (s < static_cast<double>(length)) {
        // The analysis mark nearest to where this moment of the output was said.
        const double said = s * pace;
        while (nearest + 1 < marks.size() && std::fabs(static_cast<double>(marks[nearest + 1].at) - said) <= std::fabs(static_cast<double>(marks[nearest].at) - said)) {
            ++nearest;
        }
        const Mark& m = marks[nearest];
        const long centre = std::lround(s);
        for (long k = -m.period; k <= m.period; ++k) {
            const long source = m.at + k;
            const long target = centre + k;
            if (source < 0 || source >= static_cast<long>(span.size()) || target < 0 || target >= length) {
                continue;
            }
            const double w = 0.5 + 0.5 * std::cos(PI * static_cast<double>(k) / static_cast<double>(m.period));
            out[static_cast<std::size_t>(target)] += static_cast<float>(span[static_cast<std::size_t>(source)] * w);
        }
        s += m.voiced ? static_cast<double>(m.period) * periodScale : static_cast<double>(m.period);
    }

    const std::size_t fade = std::min({static_cast<std::size_t>(std::lround(CROSSFADE * rate)), span.size() / 2, out.size() / 2});
    for (std::size_t j = 0; j < fade; ++j) {
        // Raised cosine, 0 to 1 across each join: the plain voice hands over to the lowered one and back.
        const auto w = static_cast<float>(0.5 - 0.5 * std::cos(PI * (static_cast<double>(j) + 0.5) / static_cast<double>(fade)));
        out[j] = span[j] * (1 - w) + out[j] * w;
        const std::size_t end = out.size() - fade + j;
        out[end] = out[end] * (1 - w) + span[span.size() - fade + j] * w;
    }
    samples.erase(samples.begin() + static_cast<long>(from), samples.begin() + static_cast<long>(to));
    samples.insert(samples.begin() + static_cast<long>(from), out.begin(), out.end());
    return out.size();
}

} // namespace content
