#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace content {

// Music as note data, written out as a standard MIDI file for the General
// MIDI synthesiser.
//
//   tempo 92                       beats (quarter notes) a minute
//   define A  e5:1 g5:0.5 r:0.5 c4+e4+g4:2 | B*2
//   track flute program 73 volume 90 pan 40 velocity 80 reverb 40
//     A A B                        (indented lines continue the track)
//
// A token is a note (c4, f#5, bb3) or chord (c4+e4+g4) or rest (r) with its
// length in beats after ":", or a defined name, optionally "*N" for N times.
// "|" bar lines are decoration; "%" starts a comment.
class Score {
public:
    struct Note {
        double beat; // start
        double beats; // length
        int key;
        int velocity;
    };
    struct Track {
        std::string name;
        int program = 0;
        int volume = 100;
        int pan = 64;
        int velocity = 90;
        int reverb = 40;
        std::vector<Note> notes;
        double beats = 0; // total length
    };

    // Throws std::runtime_error with "file:line: reason".
    static Score parse(const std::string& text, const std::string& fileName);
    static Score load(const std::string& path);

    double seconds() const;
    std::vector<std::uint8_t> toMidi() const;
    const std::vector<Track>& tracks() const { return m_tracks; }

private:
    double m_tempo = 100;
    std::vector<Track> m_tracks;
};

} // namespace content
