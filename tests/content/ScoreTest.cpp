/*
 * Feeds short score texts to the parser and checks the notes, beats and MIDI bytes that result.
 * Faulty texts must throw with a message that starts with the file name and line.
 */
#include "content/Score.h"

#include <gtest/gtest.h>

#include <string>

TEST(ScoreTest, NamesRepeatsAndChordsUnfoldIntoNotes)
{
    const auto score = content::Score::parse(
        "% a tune\n"
        "tempo 120\n"
        "define A c4:1 e4+g4:1 | r:2\n"
        "track piano program 0 velocity 70\n"
        "  A*2 c5:0.5\n"
        "track bass program 32\n"
        "  c2:4\n",
        "t.score");
    ASSERT_EQ(score.tracks().size(), 2u);
    const auto& notes = score.tracks()[0].notes;
    // One pass of A lasts 4 beats: a note, a two-note chord, then a 2-beat rest that adds time but
    // no note. Two passes fill 8 beats with 6 notes, and c5 brings the total to 8.5 beats.
    ASSERT_EQ(notes.size(), 7u); // (1 + 2) twice, then one
    EXPECT_EQ(notes[0].key, 60);
    EXPECT_EQ(notes[1].key, 64);
    EXPECT_EQ(notes[2].key, 67);
    EXPECT_DOUBLE_EQ(notes[2].beat, 1.0);
    EXPECT_DOUBLE_EQ(notes[3].beat, 4.0);
    EXPECT_EQ(notes[6].key, 72);
    EXPECT_EQ(notes[6].velocity, 70);
    EXPECT_DOUBLE_EQ(score.tracks()[0].beats, 8.5);
    // At tempo 120 a beat lasts 0.5 s. The longer track sets the length; the bass has only 4
    // beats.
    EXPECT_DOUBLE_EQ(score.seconds(), 8.5 * 0.5);

    const auto midi = score.toMidi();
    // The 14-byte file header and the first track's 8-byte header must be there before the reads
    // below.
    ASSERT_GT(midi.size(), 22u);
    EXPECT_EQ(std::string(midi.begin(), midi.begin() + 4), "MThd");
    EXPECT_EQ(midi[11], 3) << "a tempo track and the two tracks";
    EXPECT_EQ(std::string(midi.begin() + 14, midi.begin() + 18), "MTrk");
}

TEST(ScoreTest, SharpsFlatsAndOctaves)
{
    const auto score = content::Score::parse("track t\n  f#4:1 bb3:1 c-1:1 a4:1\n", "t.score");
    const auto& n = score.tracks()[0].notes;
    // Counting from c4 = 60, f sharp is 6 higher; "bb3" is the note b with a flat, and "-1" is a
    // negative octave.
    EXPECT_EQ(n[0].key, 66);
    EXPECT_EQ(n[1].key, 58);
    EXPECT_EQ(n[2].key, 0);
    EXPECT_EQ(n[3].key, 69);
}

TEST(ScoreTest, FaultsNameTheFileAndLine)
{
    const std::pair<const char*, const char*> cases[] = {
        {"track t\n  c4:1\n  h4:1\n", "t.score:3: not a note"},
        {"track t\n  c:1\n", "t.score:2: note without octave"},
        {"define A B\ndefine B A\ntrack t\n  A\n", "t.score:2: \"A\" uses itself"},
        {"define A c4:1 x\ntrack t\n  A\n", "t.score:1: no length"},
        {"track t\n  nothing\n", "t.score:2: no length"},
        {"  c4:1\n", "t.score:1: notes outside a track"},
        {"tempo 90\nwhat is this\n", "t.score:2: cannot read"},
        {"track t colour 3\n", "t.score:1: unknown track setting"},
    };
    for (const auto& [text, message] : cases) {
        try {
            content::Score::parse(text, "t.score");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const std::runtime_error& e) {
            // rfind from position 0 matches only at the start, so the message may go on with
            // details.
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}
