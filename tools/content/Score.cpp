/*
 * Reads a plain-text score into tracks of timed notes and writes them out as the bytes of a MIDI
 * file. Parsing takes two steps: lines are first sorted into settings, named phrases and raw
 * tokens per track, and only then are the tokens expanded, so a track may use a phrase defined
 * further down. Expansion gives each note an absolute beat. toMidi turns these beats into ticks,
 * sorts the events and writes the gaps between them, while seconds works from the beat totals that
 * parsing stored.
 */
#include "Score.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace content {

namespace {

constexpr int TICKS = 480; // per beat

// The first letter is the step and is taken before the accidentals, so bb3 is B flat: 11 - 1 + 12
// * 4 = 58. Repeated sharps or flats add up, and what follows them must start with the octave
// number.
int keyOf(const std::string& name)
{
    static const std::map<char, int> steps = {{'c', 0}, {'d', 2}, {'e', 4}, {'f', 5}, {'g', 7}, {'a', 9}, {'b', 11}};
    if (name.empty() || !steps.count(name[0])) {
        throw std::runtime_error("not a note: " + name);
    }
    int key = steps.at(name[0]);
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) {
        key += name[i] == '#' ? 1 : -1;
    }
    if (i >= name.size()) {
        throw std::runtime_error("note without octave: " + name);
    }
    const int octave = std::stoi(name.substr(i));
    return 12 * (octave + 1) + key; // c4 = 60
}

// MIDI variable-length number: seven bits a byte, highest group first, top bit set on all but the
// last. The groups are gathered lowest first and pushed out backwards, so 480 becomes 0x83 0x60.
// Five bytes hold any 32-bit value.
void writeVar(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7f;
    while ((v >>= 7) != 0) {
        buf[n++] = static_cast<std::uint8_t>((v & 0x7f) | 0x80);
    }
    while (n > 0) {
        out.push_back(buf[--n]);
    }
}

void write32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> s));
    }
}

} // namespace

Score Score::parse(const std::string& text, const std::string& fileName)
{
    Score score;
    std::map<std::string, std::vector<std::string>> defines;
    std::map<std::string, int> defineLines;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    std::vector<std::vector<std::pair<int, std::string>>> bodies; // per track: tokens with their source lines
    // Reads lineNo at the moment of the call, so the expansion below sets lineNo to steer where an
    // error points.
    const auto fail = [&](const std::string& why) { throw std::runtime_error(fileName + ":" + std::to_string(lineNo) + ": " + why); };
    while (std::getline(in, line)) {
        ++lineNo;
        line = line.substr(0, line.find('%'));
        std::istringstream words(line);
        std::vector<std::string> tokens;
        for (std::string w; words >> w;) {
            if (w != "|") {
                tokens.push_back(w);
            }
        }
        if (tokens.empty()) {
            continue;
        }
        // Leading space marks notes for the latest track; settings must start in the first column.
        // At least one token was found, so line[0] exists.
        const bool indented = line[0] == ' ' || line[0] == '\t';
        if (indented) {
            if (bodies.empty()) {
                fail("notes outside a track");
            }
            for (const auto& t : tokens) {
                bodies.back().push_back({lineNo, t});
            }
        } else if (tokens[0] == "tempo" && tokens.size() == 2) {
            score.m_tempo = std::stod(tokens[1]);
        } else if (tokens[0] == "define" && tokens.size() >= 3) {
            // A later define of the same name replaces the earlier one, for tracks above it as
            // well, since nothing is expanded yet.
            defines[tokens[1]] = std::vector<std::string>(tokens.begin() + 2, tokens.end());
            defineLines[tokens[1]] = lineNo;
        } else if (tokens[0] == "track" && tokens.size() >= 2) {
            Track t;
            t.name = tokens[1];
            for (std::size_t i = 2; i + 1 < tokens.size(); i += 2) {
                const int v = std::stoi(tokens[i + 1]);
                if (tokens[i] == "program") t.program = v;
                else if (tokens[i] == "volume") t.volume = v;
                else if (tokens[i] == "pan") t.pan = v;
                else if (tokens[i] == "velocity") t.velocity = v;
                else if (tokens[i] == "reverb") t.reverb = v;
                else fail("unknown track setting " + tokens[i]);
            }
            score.m_tracks.push_back(t);
            bodies.emplace_back();
        } else {
            fail("cannot read: " + line);
        }
    }
    // Each track gets a channel of its own, and one of the sixteen is left out for percussion.
    if (score.m_tracks.size() > 15) {
        throw std::runtime_error(fileName + ": at most 15 tracks");
    }
    for (std::size_t ti = 0; ti < score.m_tracks.size(); ++ti) {
        Track& t = score.m_tracks[ti];
        double beat = 0;
        std::vector<std::string> stack;
        // Expand names depth first; the stack guards against a name using itself.
        std::function<void(const std::string&)> play = [&](const std::string& token) {
            std::string name = token;
            int times = 1;
            if (const auto star = token.find('*'); star != std::string::npos) {
                name = token.substr(0, star);
                times = std::stoi(token.substr(star + 1));
            }
            if (defines.count(name)) {
                if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
                    fail("\"" + name + "\" uses itself");
                }
                stack.push_back(name);
                // Errors inside a phrase point to its define line; the caller's line comes back
                // afterwards for the tokens that follow.
                const int caller = lineNo;
                for (int k = 0; k < times; ++k) {
                    for (const auto& sub : defines[name]) {
                        lineNo = defineLines[name];
                        play(sub);
                    }
                }
                lineNo = caller;
                stack.pop_back();
                return;
            }
            const auto colon = token.find(':');
            if (colon == std::string::npos) {
                fail("no length on \"" + token + "\" and no such name");
            }
            const double beats = std::stod(token.substr(colon + 1));
            const std::string pitch = token.substr(0, colon);
            if (pitch != "r") {
                std::size_t pos = 0;
                // Runs once more when pos equals the size, so a trailing plus, as in c4+, yields
                // an empty name and an error.
                while (pos <= pitch.size()) {
                    const auto plus = pitch.find('+', pos);
                    const std::string one = pitch.substr(pos, plus == std::string::npos ? std::string::npos : plus - pos);
                    // keyOf knows no place in the score, so its errors are caught and thrown again
                    // with file and line.
                    try {
                        t.notes.push_back({beat, beats, keyOf(one), t.velocity});
                    } catch (const std::exception& e) {
                        fail(e.what());
                    }
                    if (plus == std::string::npos) {
                        break;
                    }
                    pos = plus + 1;
                }
            }
            // Once per token, not per note: c4+e4:2 at beat 3 places two notes there and moves on
            // to beat 5. Rests come here too, so a closing rest lengthens the track.
            beat += beats;
        };
        for (const auto& [line, token] : bodies[ti]) {
            lineNo = line;
            play(token);
        }
        t.beats = beat;
    }
    return score;
}

Score Score::load(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::stringstream s;
    s << in.rdbuf();
    return parse(s.str(), path);
}

double Score::seconds() const
{
    double beats = 0;
    for (const auto& t : m_tracks) {
        beats = std::max(beats, t.beats);
    }
    // The longest track decides: 96 beats at tempo 120 last 48 seconds.
    return beats * 60.0 / m_tempo;
}

std::vector<std::uint8_t> Score::toMidi() const
{
    std::vector<std::uint8_t> out = {'M', 'T', 'h', 'd'};
    write32(out, 6);
    const std::size_t trackCount = m_tracks.size() + 1;
    // Format 1, then the track count with the tempo track included, then 480 ticks a beat as 0x01
    // 0xe0.
    out.insert(out.end(), {0, 1, 0, static_cast<std::uint8_t>(trackCount), TICKS >> 8, TICKS & 0xff});

    const auto chunk = [&](const std::vector<std::uint8_t>& body) {
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        write32(out, static_cast<std::uint32_t>(body.size()));
        out.insert(out.end(), body.begin(), body.end());
    };
    {
        std::vector<std::uint8_t> tempo;
        // Tempo 120 gives 500000, written as 07 a1 20. The field has three bytes, so the tempo
        // must stay above about 3.6 beats a minute.
        const auto usPerBeat = static_cast<std::uint32_t>(std::lround(60e6 / m_tempo));
        tempo.insert(tempo.end(), {0, 0xff, 0x51, 3, static_cast<std::uint8_t>(usPerBeat >> 16), static_cast<std::uint8_t>(usPerBeat >> 8), static_cast<std::uint8_t>(usPerBeat)});
        tempo.insert(tempo.end(), {0, 0xff, 0x2f, 0});
        chunk(tempo);
    }
    for (std::size_t i = 0; i < m_tracks.size(); ++i) {
        const Track& t = m_tracks[i];
        const auto ch = static_cast<std::uint8_t>(i >= 9 ? i + 1 : i); // channel 10 is percussion
        std::vector<std::uint8_t> body;
        const auto cc = [&](std::uint8_t c, int v) { body.insert(body.end(), {0, static_cast<std::uint8_t>(0xb0 | ch), c, static_cast<std::uint8_t>(std::clamp(v, 0, 127))}); };
        body.insert(body.end(), {0, static_cast<std::uint8_t>(0xc0 | ch), static_cast<std::uint8_t>(t.program)});
        cc(7, t.volume);
        cc(10, t.pan);
        cc(91, t.reverb);
        cc(93, 0);
        struct Ev {
            long tick;
            bool on;
            int key;
            int vel;
        };
        std::vector<Ev> evs;
        for (const Note& n : t.notes) {
            // Rounding absolute positions keeps errors from adding up along the track. Sounding
            // for 96% of its length, a one-beat note from beat 0 ends at tick 461, 19 before the
            // next beat.
            const long on = std::lround(n.beat * TICKS);
            const long off = std::lround((n.beat + n.beats * 0.96) * TICKS);
            evs.push_back({on, true, n.key, n.velocity});
            evs.push_back({off, false, n.key, 0});
        }
        // Offs before ons at the same tick, so a repeated key sounds again.
        std::stable_sort(evs.begin(), evs.end(), [](const Ev& a, const Ev& b) { return a.tick != b.tick ? a.tick < b.tick : (!a.on && b.on); });
        long now = 0;
        for (const Ev& e : evs) {
            // MIDI stores the ticks since the previous event, so this relies on the sort: a step
            // backwards would wrap in the unsigned cast.
            writeVar(body, static_cast<std::uint32_t>(e.tick - now));
            now = e.tick;
            body.insert(body.end(), {static_cast<std::uint8_t>((e.on ? 0x90 : 0x80) | ch), static_cast<std::uint8_t>(e.key), static_cast<std::uint8_t>(e.vel)});
        }
        body.insert(body.end(), {0, 0xff, 0x2f, 0});
        chunk(body);
    }
    return out;
}

} // namespace content
