#include "kar/audio/SpeechFeatures.h"
#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace {

// In-place radix-2 FFT; the size is a power of two.
void fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2 * std::numbers::pi / static_cast<double>(len);
        const std::complex<float> step(static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle)));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1, 0);
            for (size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

double hzToMel(double hz) { return 2595.0 * std::log10(1.0 + hz / 700.0); }
double melToHz(double mel) { return 700.0 * (std::pow(10.0, mel / 2595.0) - 1.0); }

// Triangular mel filters over the bins of an FFT of this size: per band, its weight per bin.
std::vector<std::vector<float>> melFilters(size_t fftSize, int rate, double highestHz) {
    const size_t bins = fftSize / 2 + 1;
    std::vector<double> edges(SpeechFeatures::MEL_BANDS + 2);
    const double lo = hzToMel(SpeechFeatures::LOWEST_HZ), hi = hzToMel(highestHz);
    for (size_t i = 0; i < edges.size(); ++i)
        edges[i] = melToHz(lo + (hi - lo) * static_cast<double>(i) / static_cast<double>(edges.size() - 1));
    std::vector<std::vector<float>> filters(SpeechFeatures::MEL_BANDS, std::vector<float>(bins, 0.f));
    for (int b = 0; b < SpeechFeatures::MEL_BANDS; ++b)
        for (size_t k = 0; k < bins; ++k) {
            const double hz = static_cast<double>(k) * rate / static_cast<double>(fftSize);
            const double up = (hz - edges[b]) / (edges[b + 1] - edges[b]);
            const double down = (edges[b + 2] - hz) / (edges[b + 2] - edges[b + 1]);
            filters[b][k] = static_cast<float>(std::max(0.0, std::min(up, down)));
        }
    return filters;
}

} // namespace

std::optional<SpeechFeatures> SpeechFeatures::compute(std::span<const float> samples, int rate, double highestHz,
                                                      const std::function<bool(double)>& progress) {
    const auto step = static_cast<size_t>(std::lround(rate * FRAME_STEP_SECONDS));
    const auto window = static_cast<size_t>(std::lround(rate * WINDOW_SECONDS));
    size_t fftSize = 1;
    while (fftSize < window) fftSize <<= 1;
    const auto filters = melFilters(fftSize, rate, highestHz);
    std::vector<float> hamming(window);
    for (size_t i = 0; i < window; ++i)
        hamming[i] = static_cast<float>(0.54 - 0.46 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                                               static_cast<double>(window - 1)));
    // DCT-II rows 1..COEFFICIENTS.
    std::vector<float> dct(static_cast<size_t>(COEFFICIENTS) * MEL_BANDS);
    for (int c = 0; c < COEFFICIENTS; ++c)
        for (int b = 0; b < MEL_BANDS; ++b)
            dct[static_cast<size_t>(c) * MEL_BANDS + b] =
                static_cast<float>(std::cos(std::numbers::pi * (c + 1) * (b + 0.5) / MEL_BANDS));

    SpeechFeatures out;
    out.m_stepSeconds = static_cast<double>(step) / rate;
    const size_t frames = samples.size() / step + 1;
    out.m_cepstra.resize(frames * COEFFICIENTS);
    out.m_levelDb.resize(frames);
    std::vector<std::complex<float>> buffer(fftSize);
    std::vector<float> logMel(MEL_BANDS);
    for (size_t f = 0; f < frames; ++f) {
        if (progress && f % 256 == 0 && !progress(static_cast<double>(f) / static_cast<double>(frames)))
            return std::nullopt;
        // The window is centred on the frame's moment; samples before 0 or past the end are silence.
        const auto first = static_cast<std::ptrdiff_t>(f * step) - static_cast<std::ptrdiff_t>(window / 2);
        double energy = 0;
        float previous = 0;
        std::fill(buffer.begin(), buffer.end(), std::complex<float>(0, 0));
        for (size_t i = 0; i < window; ++i) {
            const auto at = first + static_cast<std::ptrdiff_t>(i);
            const float x = at >= 0 && at < static_cast<std::ptrdiff_t>(samples.size()) ? samples[static_cast<size_t>(at)] : 0.f;
            energy += static_cast<double>(x) * x;
            // Pre-emphasis lifts the consonants' high band to weigh like the vowels.
            buffer[i] = (x - 0.97f * previous) * hamming[i];
            previous = x;
        }
        out.m_levelDb[f] = static_cast<float>(std::max(-120.0, 10 * std::log10(energy / static_cast<double>(window) + 1e-12)));
        fft(buffer);
        for (int b = 0; b < MEL_BANDS; ++b) {
            double sum = 0;
            const auto& weights = filters[static_cast<size_t>(b)];
            for (size_t k = 0; k < weights.size(); ++k)
                if (weights[k] > 0) sum += weights[k] * std::norm(buffer[k]);
            logMel[static_cast<size_t>(b)] = static_cast<float>(std::log(sum + 1e-10));
        }
        float* c = out.m_cepstra.data() + f * COEFFICIENTS;
        for (int k = 0; k < COEFFICIENTS; ++k) {
            float sum = 0;
            for (int b = 0; b < MEL_BANDS; ++b) sum += dct[static_cast<size_t>(k) * MEL_BANDS + b] * logMel[static_cast<size_t>(b)];
            c[k] = sum;
        }
    }
    if (progress && !progress(1.0)) return std::nullopt;
    return out;
}
