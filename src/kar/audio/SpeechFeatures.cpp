/*
 * Turns mono samples into evenly spaced frames, each with a loudness in dB and, for each requested
 * band, a short cepstrum describing the spectrum's shape. compute() builds its mel filters, taper
 * and cosine table once, then takes each frame through pre-emphasis, taper, power spectrum, mel
 * sums, logarithm and cosine transform. The spectrum is computed once per frame and shared by the
 * bands, so an extra band costs just its filters and transform. With no bands, only the levels are
 * worked out.
 */
#include "kar/audio/SpeechFeatures.h"
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The power spectrum of real frames of a power-of-two size: one complex
// FFT of half the size over the even and odd samples, then untangled. Plain
// arrays and tables made once, so that unoptimised builds stay quick too.
class PowerSpectrum {
public:
    // The size must be a power of two and at least 2, as the bit reversal and the halving passes
    // rely on it.
    explicit PowerSpectrum(size_t size) : m_half(size / 2), m_re(m_half), m_im(m_half), m_reversed(m_half) {
        // Each index with its bits mirrored, which lets the passes work in place: with m_half 8,
        // index 3 (011) goes to 6 (110).
        for (size_t i = 0; i < m_half; ++i) {
            size_t r = 0;
            for (size_t bit = 1, mirror = m_half >> 1; bit < m_half; bit <<= 1, mirror >>= 1)
                if (i & bit) r |= mirror;
            m_reversed[i] = r;
        }
        // One table of half a turn in m_half steps serves both the passes and the untangling.
        for (size_t k = 0; k <= m_half; ++k) {
            const double angle = std::numbers::pi * static_cast<double>(k) / static_cast<double>(m_half);
            m_cos.push_back(static_cast<float>(std::cos(angle)));
            m_sin.push_back(static_cast<float>(std::sin(angle)));
        }
    }

    // frame: size() samples; power: size() / 2 + 1 values.
    void compute(const float* frame, float* power) {
        // Plain pointers throughout: unoptimised builds run this too.
        const size_t n = m_half;
        float* re = m_re.data();
        float* im = m_im.data();
        const float* cosines = m_cos.data();
        const float* sines = m_sin.data();
        const size_t* reversed = m_reversed.data();
        // Even samples become the real parts and odd ones the imaginary parts, so two real
        // half-length signals share one complex transform.
        for (size_t i = 0; i < n; ++i) {
            re[reversed[i]] = frame[2 * i];
            im[reversed[i]] = frame[2 * i + 1];
        }
        for (size_t len = 2; len <= n; len <<= 1) {
            // Example: with n 256 and len 4, the stride is 128, and k = 1 reads the angle pi * 128
            // / 256, a quarter turn.
            const size_t stride = 2 * n / len; // the angle 2 pi k / len is the tables' k * stride
            for (size_t i = 0; i < n; i += len)
                for (size_t k = 0; k < len / 2; ++k) {
                    const float c = cosines[k * stride], s = -sines[k * stride];
                    const size_t p = i + k, q = i + k + len / 2;
                    const float vr = re[q] * c - im[q] * s, vi = re[q] * s + im[q] * c;
                    // Cell q is written first because it needs p's old value, which the next two
                    // lines overwrite.
                    re[q] = re[p] - vr;
                    im[q] = im[p] - vi;
                    re[p] += vr;
                    im[p] += vi;
                }
        }
        // The lowest and highest bins are purely real and both come from cell 0: the even and odd
        // sums added, and subtracted.
        power[0] = (re[0] + im[0]) * (re[0] + im[0]);
        power[n] = (re[0] - im[0]) * (re[0] - im[0]);
        for (size_t k = 1; k < n; ++k) {
            // Cells k and n - k together separate the two signals: er, ei is the even samples'
            // spectrum and orr, oi the odd samples'. The odd one is then turned by its one-sample
            // delay and added.
            const float ar = re[k], ai = im[k], br = re[n - k], bi = im[n - k];
            const float er = 0.5f * (ar + br), ei = 0.5f * (ai - bi);
            const float orr = 0.5f * (ai + bi), oi = -0.5f * (ar - br);
            // times e^(-i pi k / n)
            const float c = cosines[k], s = -sines[k];
            const float xr = er + c * orr - s * oi, xi = ei + c * oi + s * orr;
            power[k] = xr * xr + xi * xi;
        }
    }

private:
    size_t m_half;
    std::vector<float> m_re, m_im, m_cos, m_sin;
    std::vector<size_t> m_reversed;
};

// 1000 Hz comes out at about 1000 mel. melToHz must stay the exact inverse, or the filter edges
// drift off the requested band.
double hzToMel(double hz) { return 2595.0 * std::log10(1.0 + hz / 700.0); }
double melToHz(double mel) { return 700.0 * (std::pow(10.0, mel / 2595.0) - 1.0); }

// A triangular mel filter: its weights over the FFT bins from `first` on.
struct Filter {
    size_t first = 0;
    std::vector<float> weights;
};

// The MEL_BANDS filters of a band over the bins of an FFT of this size.
std::vector<Filter> melFilters(size_t fftSize, int rate, SpeechFeatures::Band band) {
    const size_t bins = fftSize / 2 + 1;
    // Filter b rises from edge b to its peak at b + 1 and falls to b + 2, so neighbours overlap
    // and two extra edges are needed.
    std::vector<double> edges(SpeechFeatures::MEL_BANDS + 2);
    const double lo = hzToMel(band.lowestHz), hi = hzToMel(band.highestHz);
    for (size_t i = 0; i < edges.size(); ++i)
        edges[i] = melToHz(lo + (hi - lo) * static_cast<double>(i) / static_cast<double>(edges.size() - 1));
    std::vector<Filter> filters(SpeechFeatures::MEL_BANDS);
    for (size_t b = 0; b < filters.size(); ++b) {
        for (size_t k = 0; k < bins; ++k) {
            const double hz = static_cast<double>(k) * rate / static_cast<double>(fftSize);
            const double up = (hz - edges[b]) / (edges[b + 1] - edges[b]);
            const double down = (edges[b + 2] - hz) / (edges[b + 2] - edges[b + 1]);
            // The lower of the two slopes is the triangle: with edges 100, 200 and 300 Hz, a bin
            // at 150 Hz has up 0.5 and down 1.5, so it weighs 0.5.
            const double weight = std::max(0.0, std::min(up, down));
            // Bins before the triangle are skipped and the first one past it ends the loop, so the
            // weights are contiguous from `first`. A triangle narrower than the bin spacing may
            // catch no bin and stay empty.
            if (weight <= 0 && filters[b].weights.empty()) continue;
            if (filters[b].weights.empty()) filters[b].first = k;
            if (weight <= 0) break;
            filters[b].weights.push_back(static_cast<float>(weight));
        }
    }
    return filters;
}

} // namespace

std::optional<SpeechFeatures> SpeechFeatures::compute(std::span<const float> samples, int rate, const std::vector<Band>& bands,
                                                      const std::function<bool(double)>& progress) {
    const auto step = static_cast<size_t>(std::lround(rate * FRAME_STEP_SECONDS));
    // The window is the power of two of samples nearest WINDOW_SECONDS (16 to
    // 32 ms at the usual rates), so the FFT spends nothing on padding.
    const double wanted = rate * WINDOW_SECONDS;
    // The switch to the next power lies halfway: 400 wanted samples give 512, since 256 * 1.5 =
    // 384 falls short, while 380 give 256.
    size_t window = 1;
    while (static_cast<double>(window) * 1.5 < wanted) window <<= 1;
    const size_t fftSize = window;
    std::vector<std::vector<Filter>> filters;
    for (const auto& band : bands) filters.push_back(melFilters(fftSize, rate, band));
    std::vector<float> hamming(window);
    for (size_t i = 0; i < window; ++i)
        hamming[i] = static_cast<float>(0.54 - 0.46 * std::cos(2 * std::numbers::pi * static_cast<double>(i) /
                                                               static_cast<double>(window - 1)));
    // DCT-II rows 1..COEFFICIENTS.
    std::vector<float> dct(static_cast<size_t>(COEFFICIENTS) * MEL_BANDS);
    // Row 0, the plain sum, is left out. A change of gain adds the same amount to each log mel
    // value, and these rows cancel it, so loudness stays out of the cepstra.
    for (int c = 0; c < COEFFICIENTS; ++c)
        for (int b = 0; b < MEL_BANDS; ++b)
            dct[static_cast<size_t>(c) * MEL_BANDS + b] =
                static_cast<float>(std::cos(std::numbers::pi * (c + 1) * (b + 0.5) / MEL_BANDS));

    SpeechFeatures out;
    // Taken from the rounded step, not the nominal one, so that frame times do not drift: a 10 ms
    // step at 11025 Hz is 110 samples, really 9.977 ms.
    out.m_stepSeconds = static_cast<double>(step) / rate;
    // Frame 0 sits on sample 0, hence the extra one: 1000 samples at a step of 160 give 7 frames.
    // Empty input still gives one silent frame.
    const size_t frames = samples.size() / step + 1;
    out.m_cepstra.assign(bands.size(), std::vector<float>(frames * COEFFICIENTS));
    out.m_levelDb.resize(frames);
    PowerSpectrum spectrum(fftSize);
    std::vector<float> buffer(fftSize);
    std::vector<float> power(fftSize / 2 + 1);
    std::vector<float> logMel(MEL_BANDS);
    for (size_t f = 0; f < frames; ++f) {
        if (progress && f % 256 == 0 && !progress(static_cast<double>(f) / static_cast<double>(frames)))
            return std::nullopt;
        // The window is centred on the frame's moment; samples before 0 or past the end are silence.
        const auto first = static_cast<std::ptrdiff_t>(f * step) - static_cast<std::ptrdiff_t>(window / 2);
        double energy = 0;
        float previous = 0;
        const float* in = samples.data();
        const auto size = static_cast<std::ptrdiff_t>(samples.size());
        const float* taper = hamming.data();
        float* windowed = buffer.data();
        for (size_t i = 0; i < window; ++i) {
            const auto at = first + static_cast<std::ptrdiff_t>(i);
            const float x = at >= 0 && at < size ? in[at] : 0.f;
            // The level is taken from the raw sample, before emphasis and taper, so it measures
            // real loudness.
            energy += static_cast<double>(x) * x;
            // Pre-emphasis lifts the consonants' high band to weigh like the vowels.
            windowed[i] = (x - 0.97f * previous) * taper[i];
            previous = x;
        }
        // The small addend keeps the logarithm finite: pure silence reads -120 dB. Padding counts
        // in the mean, so frames at either end read lower.
        out.m_levelDb[f] = static_cast<float>(std::max(-120.0, 10 * std::log10(energy / static_cast<double>(window) + 1e-12)));
        if (!bands.empty()) spectrum.compute(buffer.data(), power.data());
        for (size_t band = 0; band < bands.size(); ++band) {
            for (size_t b = 0; b < MEL_BANDS; ++b) {
                const auto& filter = filters[band][b];
                const float* weight = filter.weights.data();
                const float* bin = power.data() + filter.first;
                // Limits the sum to bins that exist in the spectrum.
                const size_t count = std::min(filter.weights.size(), power.size() - std::min(filter.first, power.size()));
                double sum = 0;
                for (size_t k = 0; k < count; ++k) sum += weight[k] * bin[k];
                // The floor gives an empty filter or a silent frame about -23 instead of minus
                // infinity, which would spoil each coefficient.
                logMel[b] = static_cast<float>(std::log(sum + 1e-10));
            }
            float* c = out.m_cepstra[band].data() + f * COEFFICIENTS;
            for (size_t k = 0; k < COEFFICIENTS; ++k) {
                float sum = 0;
                for (size_t b = 0; b < MEL_BANDS; ++b) sum += dct[k * MEL_BANDS + b] * logMel[b];
                c[k] = sum;
            }
        }
    }
    // Even this last report can cancel, and the finished features are then discarded.
    if (progress && !progress(1.0)) return std::nullopt;
    return out;
}
