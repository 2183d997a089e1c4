/*
 * Has pairs of synthesizers of the same voice speak the same text, with one setting changed on one
 * of them, and compares durations, pitch and word times. The unchanged one is the reference, so
 * the limits need no fixed figures for the voice itself. The second test also feeds a
 * pronunciation file to one instance and checks that the other is unaffected.
 */
#include "content/PitchTracker.h"
#include "content/SpeechSynth.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

double seconds(const content::SpeechSynth::Speech& s) { return static_cast<double>(s.samples.size()) / s.sampleRate; }

} // namespace

TEST(SpeechSynthTest, LowerFormantsKeepThePaceThePitchAndTheWordTimes)
{
    const std::string text = "Little pig, little pig, let me come in!";
    content::SpeechSynth plain("slt");
    plain.setPitch(172, 20);
    content::SpeechSynth darker("slt");
    darker.setPitch(172, 20);
    // The only setting that differs between the two, so any shift in pace or pitch comes from it.
    darker.setFormantScale(0.87f);
    const auto a = plain.speak(text);
    const auto b = darker.speak(text);
    EXPECT_NEAR(seconds(b), seconds(a), 0.08 * seconds(a));
    EXPECT_NEAR(content::PitchTracker::track(b.samples, b.sampleRate).medianHz(), content::PitchTracker::track(a.samples, a.sampleRate).medianHz(), 8.0);
    // The counts must agree before the last words are compared, or back() would refer to different
    // words.
    ASSERT_EQ(b.wordStarts.size(), a.wordStarts.size());
    // Each word begins within its own span of the samples that are kept.
    EXPECT_LT(b.wordStarts.back(), seconds(b));
    EXPECT_NEAR(b.wordStarts.back(), a.wordStarts.back(), 0.1 * seconds(a));
}

TEST(SpeechSynthTest, AVoicesOwnPronunciationsChangeOnlyThatVoice)
{
    // Its own name: the builds of one tree may run this test at the same time.
    const auto lexicon = std::filesystem::temp_directory_path() / ("speech_synth_test-" + std::to_string(::getpid()) + ".lex");
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // usePronunciations reads it.
    std::ofstream(lexicon) << "# a comment\nwolf : w uw1 l f\n";
    content::SpeechSynth own("rms");
    own.usePronunciations(lexicon.string());
    content::SpeechSynth shared("rms");
    const auto said = own.speak("the wolf");
    const auto plain = shared.speak("the wolf");
    EXPECT_NE(said.samples.size(), plain.samples.size());
    // Spoken again after the other instance has used its own word, to show that nothing leaked
    // across.
    EXPECT_EQ(shared.speak("the wolf").samples.size(), plain.samples.size()) << "the other voice keeps the lexicon's word";
    EXPECT_EQ(own.speak("the house").samples.size(), shared.speak("the house").samples.size()) << "words not in the file are said as before";

    // Opening the stream again empties the file first; a file with comments but no entry is
    // refused just like a missing one.
    std::ofstream(lexicon) << "# nothing\n";
    EXPECT_THROW(own.usePronunciations(lexicon.string()), std::runtime_error);
    EXPECT_THROW(own.usePronunciations("/nonexistent/voice.lex"), std::runtime_error);
    std::filesystem::remove(lexicon);
}
