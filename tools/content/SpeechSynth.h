#pragma once

#include <string>
#include <vector>

struct cst_voice_struct;
struct cst_val_struct;

namespace content {

// Speech from flite's C API, with the time at which every word begins,
// taken from the same utterance that makes the samples.
class SpeechSynth {
public:
    // "slt" (female) or "rms" (male).
    explicit SpeechSynth(const std::string& voiceName);
    ~SpeechSynth();
    SpeechSynth(const SpeechSynth&) = delete;
    SpeechSynth& operator=(const SpeechSynth&) = delete;

    // Pronunciations of this voice only, laid over the lexicon's: a file of
    // lines "word [pos] : phone phone ...", in the lexicon's phone set
    // (vowels with their stress, 0 or 1). Throws std::runtime_error if the
    // file cannot be read or gives no entry.
    void usePronunciations(const std::string& lexiconFile);

    // 1.0 is the voice's own pace; larger is slower.
    void setDurationStretch(float stretch) { m_stretch = stretch; }
    // Mean and spread of the pitch in Hz; 0 keeps the voice's own.
    void setPitch(float meanHz, float stddevHz) { m_pitchMean = meanHz; m_pitchStddev = stddevHz; }

    // Below 1 the voice's formants move down by this factor: the samples are
    // read at a lower rate, the voice made faster beforehand to keep its pace
    // and, where a pitch is set, higher to keep that pitch.
    void setFormantScale(float scale) { m_formantScale = scale; }

    struct Speech {
        std::vector<float> samples; // -1..1
        int sampleRate = 0;
        std::vector<double> wordStarts; // seconds, one per whitespace-separated word
    };

    // Throws std::runtime_error if flite's words cannot be matched to the text's words.
    Speech speak(const std::string& text) const;

private:
    cst_voice_struct* m_voice = nullptr;
    cst_val_struct* m_pronunciations = nullptr;
    float m_stretch = 1.0f;
    float m_pitchMean = 0.0f;
    float m_pitchStddev = 0.0f;
    float m_formantScale = 1.0f;
};

} // namespace content
