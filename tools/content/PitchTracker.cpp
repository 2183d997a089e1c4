/*
 * Estimates the fundamental frequency of mono speech, window by window. The input is first brought
 * to the analysis rate; track then measures the energy of the windows, and in a second pass looks
 * for the first clear dip of YIN's normalised difference in those loud enough. windowCentre
 * repeats the window and hop arithmetic of track, so the two must change together or a windowHz
 * index no longer matches its time.
 */
#include "PitchTracker.h"

#include "Resampler.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

constexpr int ANALYSIS_RATE = 11025; // a quarter of the mixer's: plenty below 700 Hz, sixteen times less work
constexpr double WINDOW_SECONDS = 0.040;
constexpr double HOP_SECONDS = 0.010;
constexpr double THRESHOLD = 0.15;     // YIN's aperiodicity limit for a voiced window
constexpr double QUIET_DB = -45.0;     // windows this far under the loudest are not looked at

// To the analysis rate: a fixed windowed-sinc low-pass for a whole-number
// ratio (the mixer's rate), the general resampler otherwise.
std::vector<float> toAnalysisRate(const std::vector<float>& in, int rate)
{
    if (rate == ANALYSIS_RATE) {
        return in;
    }
    if (rate % ANALYSIS_RATE != 0) {
        return Resampler::convert(in, rate, ANALYSIS_RATE);
    }
    const int factor = rate / ANALYSIS_RATE;
    const int half = 8 * factor;
    const double pi = 3.14159265358979323846;
    // The pass band ends at nine tenths of the new Nyquist limit, which leaves room for the
    // filter's slope. At 44100 Hz factor is 4 and half is 32, so 65 taps cut off near 4961 Hz.
    const double cutoff = 0.9 / factor;
    std::vector<double> taps(static_cast<std::size_t>(2 * half + 1));
    for (int i = -half; i <= half; ++i) {
        const double arg = pi * cutoff * i;
        const double sinc = i == 0 ? 1.0 : std::sin(arg) / arg;
        taps[static_cast<std::size_t>(i + half)] = cutoff * sinc * (0.5 + 0.5 * std::cos(pi * i / (half + 1.0)));
    }
    std::vector<float> out(in.size() / static_cast<std::size_t>(factor));
    const long n = static_cast<long>(in.size());
    for (std::size_t k = 0; k < out.size(); ++k) {
        const long centre = static_cast<long>(k) * factor;
        double sum = 0;
        for (int i = -half; i <= half; ++i) {
            const long j = centre + i;
            if (j >= 0 && j < n) {
                sum += in[static_cast<std::size_t>(j)] * taps[static_cast<std::size_t>(i + half)];
            }
        }
        out[k] = static_cast<float>(sum);
    }
    return out;
}

} // namespace

double PitchTracker::Result::medianHz() const
{
    if (voicedHz.empty()) {
        return 0;
    }
    // nth_element reorders its range, so it gets a copy and voicedHz stays in time order. An even
    // count gives the upper of the two middle values.
    std::vector<double> v = voicedHz;
    const auto mid = v.begin() + static_cast<long>(v.size() / 2);
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

double PitchTracker::windowCentre(int window)
{
    const int length = static_cast<int>(WINDOW_SECONDS * ANALYSIS_RATE);
    const int hop = static_cast<int>(HOP_SECONDS * ANALYSIS_RATE);
    // The hop is cut to 110 whole samples, 9.977 ms, so times reckoned with HOP_SECONDS itself
    // would be about 23 ms out after 1000 windows.
    return (window * hop + length / 2.0) / ANALYSIS_RATE;
}

double PitchTracker::semitones(double aHz, double bHz) { return 12.0 * std::log2(bHz / aHz); }

PitchTracker::Result PitchTracker::track(const std::vector<float>& samples, int sampleRate)
{
    const std::vector<float> x = toAnalysisRate(samples, sampleRate);
    const int window = static_cast<int>(WINDOW_SECONDS * ANALYSIS_RATE);
    const int hop = static_cast<int>(HOP_SECONDS * ANALYSIS_RATE);
    // Rounded outwards so that both pitch limits lie inside the search: lags 15 to 221, or 735
    // down to 49.9 Hz.
    const int minLag = static_cast<int>(std::floor(ANALYSIS_RATE / MAX_HZ));
    const int maxLag = static_cast<int>(std::ceil(ANALYSIS_RATE / MIN_HZ));
    Result result;
    // The furthest read lies window + maxLag samples after a window's start. Input under 664
    // samples (about 60 ms) gives a result with no windows.
    if (static_cast<int>(x.size()) < window + maxLag + 2) {
        return result;
    }
    const int count = (static_cast<int>(x.size()) - window - maxLag - 2) / hop + 1;
    std::vector<double> energy(static_cast<std::size_t>(count));
    double loudest = 0;
    for (int w = 0; w < count; ++w) {
        double e = 0;
        for (int j = 0; j < window; ++j) {
            const double v = x[static_cast<std::size_t>(w * hop + j)];
            e += v * v;
        }
        energy[static_cast<std::size_t>(w)] = e / window;
        loudest = std::max(loudest, e / window);
    }
    const double quiet = loudest * std::pow(10.0, QUIET_DB / 10.0);
    std::vector<double> d(static_cast<std::size_t>(maxLag + 2));
    for (int w = 0; w < count; ++w) {
        ++result.windows;
        // Pushed before the tests below, so a window that is skipped keeps its place with 0.
        result.windowHz.push_back(0);
        // In pure silence quiet is 0 and no energy lies below it, hence the second test.
        if (energy[static_cast<std::size_t>(w)] < quiet || loudest == 0) {
            continue;
        }
        const float* f = x.data() + w * hop;
        // Cumulative-mean-normalised difference.
        double running = 0;
        d[0] = 1;
        // Goes one lag past maxLag because the parabola needs a right-hand neighbour there.
        for (int lag = 1; lag <= maxLag + 1; ++lag) {
            double s = 0;
            for (int j = 0; j < window; ++j) {
                const double diff = static_cast<double>(f[j]) - f[j + lag];
                s += diff * diff;
            }
            running += s;
            // The difference is divided by the mean of all differences up to this lag, so very
            // short lags do not pass as dips. A constant signal gives 1 and counts as unvoiced.
            d[static_cast<std::size_t>(lag)] = running > 0 ? s * lag / running : 1;
        }
        // The first dip under the threshold, followed to its bottom.
        int lag = minLag;
        // Multiples of the period dip as well: 200 Hz dips near lag 55 and again near 110. Taking
        // the first dip keeps the pitch from coming out an octave low.
        while (lag <= maxLag && d[static_cast<std::size_t>(lag)] >= THRESHOLD) {
            ++lag;
        }
        if (lag > maxLag) {
            continue;
        }
        while (lag + 1 <= maxLag && d[static_cast<std::size_t>(lag + 1)] < d[static_cast<std::size_t>(lag)]) {
            ++lag;
        }
        // A parabola through the bottom and its neighbours gives the lag between samples.
        const double a = d[static_cast<std::size_t>(lag - 1)];
        const double b = d[static_cast<std::size_t>(lag)];
        const double c = d[static_cast<std::size_t>(lag + 1)];
        const double denom = a - 2 * b + c;
        // With a = 0.10, b = 0.04 and c = 0.06, denom is 0.08 and shift 0.25, so lag 55 gives
        // 11025 / 55.25, about 199.5 Hz.
        const double shift = denom > 0 ? std::clamp(0.5 * (a - c) / denom, -0.5, 0.5) : 0.0;
        result.voicedHz.push_back(ANALYSIS_RATE / (lag + shift));
        result.windowHz.back() = result.voicedHz.back();
    }
    return result;
}

} // namespace content
