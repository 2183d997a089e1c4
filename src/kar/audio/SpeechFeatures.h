#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// What two readings of one text are compared by: every 10 ms (frame f is
// centred on sample f times the step), the cepstrum of a window's log-mel
// spectrum (MFCCs without the level, which says more about the microphone
// than the words; the window about 25 ms), and that window's level, which
// finds where the voice starts and stops. The cepstra are taken on every band asked for from
// the same spectra: the same band for two readings at different rates, or
// bands apart by the ratio of two voices' formants.
class SpeechFeatures {
public:
    static constexpr double FRAME_STEP_SECONDS = 0.010;
    static constexpr double WINDOW_SECONDS = 0.025;
    static constexpr int MEL_BANDS = 26;
    static constexpr int COEFFICIENTS = 12;

    struct Band {
        double lowestHz, highestHz; // at most half the rate
    };

    // The rate is at least 8000 Hz. Null when progress (the share of frames
    // done, 0 to 1) returns false. With no bands, only the levels: quick, as
    // no spectrum is taken.
    static std::optional<SpeechFeatures> compute(std::span<const float> samples, int rate, const std::vector<Band>& bands,
                                                 const std::function<bool(double)>& progress = {});

    size_t frames() const { return m_levelDb.size(); }
    // The moment of frame 1: whole samples, so near FRAME_STEP_SECONDS but not always it.
    double stepSeconds() const { return m_stepSeconds; }
    // COEFFICIENTS values of frame i on the band-th band asked for.
    const float* cepstrum(size_t band, size_t i) const { return m_cepstra[band].data() + i * COEFFICIENTS; }
    // The window's level in dB below a full-scale square wave (never below -120).
    float levelDb(size_t i) const { return m_levelDb[i]; }

private:
    std::vector<std::vector<float>> m_cepstra; // per band
    std::vector<float> m_levelDb;
    double m_stepSeconds = FRAME_STEP_SECONDS;
};
