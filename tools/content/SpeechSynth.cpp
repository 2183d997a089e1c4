/*
 * Turns text into samples and word start times through flite's C API. The constructor picks the
 * voice, usePronunciations loads entries that the object owns, and speak writes the stored
 * settings into the voice, synthesises, and copies samples and times out of one utterance before
 * freeing it. Because speak swaps the addenda of a lexicon that both voices share, calls must run
 * one at a time, even on different objects.
 */
#include "SpeechSynth.h"

#include <flite/flite.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);
extern "C" cst_voice* register_cmu_us_rms(const char* voxdir);

namespace content {

namespace {

// All-capital words ("WHOOSH") are read as words, not spelt letter by letter.
std::string speakable(const std::string& word)
{
    bool letters = false;
    bool allUpper = true;
    for (unsigned char c : word) {
        if (std::isalpha(c)) {
            letters = true;
            allUpper = allUpper && std::isupper(c);
        }
    }
    // Only letters are tested, so "WHOOSH!" becomes "whoosh!", while a lone "A" stays as it is.
    if (!letters || !allUpper || word.size() < 2) {
        return word;
    }
    std::string out = word;
    for (auto& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

SpeechSynth::SpeechSynth(const std::string& voiceName)
{
    static std::once_flag once;
    std::call_once(once, [] { flite_init(); });
    if (voiceName == "slt") {
        m_voice = register_cmu_us_slt(nullptr);
    } else if (voiceName == "rms") {
        m_voice = register_cmu_us_rms(nullptr);
    }
    if (!m_voice) {
        throw std::runtime_error("unknown voice " + voiceName);
    }
}

SpeechSynth::~SpeechSynth()
{
    delete_val(m_pronunciations);
}

void SpeechSynth::usePronunciations(const std::string& lexiconFile)
{
    // Tested apart from the loading, so that an unreadable file and one without entries give
    // different errors.
    if (!std::ifstream(lexiconFile)) {
        throw std::runtime_error("cannot read " + lexiconFile);
    }
    const cst_lexicon* lexicon = val_lexicon(feat_val(m_voice->features, "lexicon"));
    cst_val* entries = cst_lex_load_addenda(lexicon, lexiconFile.c_str());
    if (!entries) {
        throw std::runtime_error(lexiconFile + " gives no pronunciation");
    }
    // Freed only once the new entries are there: a failed load leaves the earlier ones in use.
    delete_val(m_pronunciations);
    m_pronunciations = entries;
}

SpeechSynth::Speech SpeechSynth::speak(const std::string& text) const
{
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string w;
    std::string spoken;
    while (in >> w) {
        words.push_back(w);
        spoken += (spoken.empty() ? "" : " ") + speakable(w);
    }

    // Reading the samples slower lowers pitch and formants and lengthens the
    // speech alike: the voice is made faster and higher by as much beforehand.
    feat_set_float(m_voice->features, "duration_stretch", m_stretch * m_formantScale);
    // At a formant scale of 0.8 a mean of 100 Hz is asked for as 125, and reading the samples at
    // 0.8 of their rate brings it back to 100.
    if (m_pitchMean > 0) {
        feat_set_float(m_voice->features, "int_f0_target_mean", m_pitchMean / m_formantScale);
        feat_set_float(m_voice->features, "int_f0_target_stddev", m_pitchStddev / m_formantScale);
    }
    // Both voices share one lexicon: this voice's own pronunciations stand
    // in it only while it speaks.
    cst_lexicon* lexicon = val_lexicon(feat_val(m_voice->features, "lexicon"));
    cst_val* shared = lexicon->lex_addenda;
    if (m_pronunciations) {
        lexicon->lex_addenda = m_pronunciations;
    }
    cst_utterance* utt = flite_synth_text(spoken.c_str(), m_voice);
    // Put back before the check for failure, so that no exception leaves the shared lexicon
    // pointing at entries that the destructor frees.
    lexicon->lex_addenda = shared;
    if (!utt) {
        throw std::runtime_error("flite could not speak: " + text);
    }
    Speech speech;
    const cst_wave* wave = utt_wave(utt);
    speech.sampleRate = static_cast<int>(std::lround(wave->sample_rate * static_cast<double>(m_formantScale)));
    // Flite's times belong to its own rate. From 16000 Hz at scale 0.8 the new rate is 12800 and
    // timeScale 1.25, so a word at 0.4 s starts at 0.5 s. Using the rounded rate keeps times in
    // step with the samples.
    const double timeScale = static_cast<double>(wave->sample_rate) / speech.sampleRate;
    speech.samples.resize(static_cast<std::size_t>(wave->num_samples));
    for (int i = 0; i < wave->num_samples; ++i) {
        speech.samples[static_cast<std::size_t>(i)] = static_cast<float>(wave->samples[i]) / 32768.0f;
    }
    // Each whitespace word is one flite token; the token starts where the segment
    // before its first phone ends.
    for (cst_item* tok = relation_head(utt_relation(utt, "Token")); tok; tok = item_next(tok)) {
        // A token without a word has no first phone to take a time from. The utterance is a plain
        // C pointer, so it must be freed by hand before the throw.
        if (!item_daughter(tok)) {
            delete_utterance(utt);
            throw std::runtime_error("flite says nothing for a word of: " + text);
        }
        speech.wordStarts.push_back(timeScale * ffeature_float(tok, "daughter1.R:SylStructure.daughter1.daughter1.R:Segment.p.end"));
    }
    delete_utterance(utt);
    // wordStarts is matched to the text's words by index, so a differing count would shift the
    // times onto the wrong words.
    if (speech.wordStarts.size() != words.size()) {
        throw std::runtime_error("flite read " + std::to_string(speech.wordStarts.size()) + " words, the text has " + std::to_string(words.size()) + ": " + text);
    }
    return speech;
}

} // namespace content
