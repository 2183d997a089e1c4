#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// What two readings of one text are compared by: every 10 ms (frame f
// centred on sample f times the step), the cepstrum
// of a 25 ms window's log-mel spectrum (MFCCs without the level, which says
// more about the microphone than the words), and that window's level, which
// finds where the voice starts and stops. The mel bands end at a frequency
// the caller gives, the same for both readings, so recordings made at
// different rates are compared on the same band.
class SpeechFeatures {
public:
    static constexpr double FRAME_STEP_SECONDS = 0.010;
    static constexpr double WINDOW_SECONDS = 0.025;
    static constexpr int MEL_BANDS = 26;
    static constexpr int COEFFICIENTS = 12;
    static constexpr double LOWEST_HZ = 80;

    // Null when progress (the share of frames done, 0 to 1) returns false.
    // The rate is at least 8000 Hz and highestHz at most half of it.
    static std::optional<SpeechFeatures> compute(std::span<const float> samples, int rate, double highestHz,
                                                 const std::function<bool(double)>& progress = {});

    size_t frames() const { return m_levelDb.size(); }
    // The moment of frame 1: whole samples, so near FRAME_STEP_SECONDS but not always it.
    double stepSeconds() const { return m_stepSeconds; }
    // COEFFICIENTS values of frame i.
    const float* cepstrum(size_t i) const { return m_cepstra.data() + i * COEFFICIENTS; }
    // The window's level in dB below a full-scale square wave (never below -120).
    float levelDb(size_t i) const { return m_levelDb[i]; }

private:
    std::vector<float> m_cepstra;
    std::vector<float> m_levelDb;
    double m_stepSeconds = FRAME_STEP_SECONDS;
};
