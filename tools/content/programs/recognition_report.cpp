// The recogniser's report: what an independent speech recogniser heard in each
// page's narration against the page's text.
//
//   recognition_report <manifest> [--max-wer <voice> <percent>]...
//
// Each manifest line is "<page>\t<voice>\t<story file>\t<heard file>", the
// heard file holding the recogniser's words. Prints the word error rate per
// page and voice, the words each voice loses most often and how often each key
// word of the story was heard. With limits it fails when a voice's rate is
// above its limit or a key word is heard in fewer than 3 of 4 of its places.

#include "content/StoryPage.h"
#include "content/WordErrors.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The words the story turns on; the brothers' names are left aside, as no
// dictionary knows them.
const char* const KEY_WORDS[] = {"wolf", "pig", "straw", "sticks", "bricks", "huff", "puff", "chin", "house"};
// The bound itself passes: 3 of 4 is enough, while 2 of 3 falls short because 2 is less than 2.25.
constexpr double MIN_KEY_SHARE = 0.75;

// Tally for one distinct reference word. heard grows by at most one for each place, so places -
// heard can't wrap below zero where the report subtracts them.
struct Count {
    std::size_t places = 0;
    std::size_t heard = 0;
};

// Sums over all the manifest lines of one voice. words counts the words of the story text, not
// those the recogniser returned, and is the denominator of the error rate.
struct VoiceTotals {
    std::size_t words = 0;
    std::size_t errors = 0;
    std::map<std::string, Count> perWord;
};

// An empty file gives an empty string, not an error, so a recording in which nothing was heard
// still gets its row. Only a file that can't be opened throws.
std::string readAll(const std::string& path)
{
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// An empty whole gives 0 instead of dividing by zero; 3 of 40 gives 7.5.
double percent(std::size_t part, std::size_t whole) { return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: recognition_report <manifest> [--max-wer <voice> <percent>]...\n";
        return 2;
    }
    // Limits by voice; a voice named twice keeps the later limit.
    std::map<std::string, double> maxWer;
    for (int i = 2; i < argc; ++i) {
        // Both values must follow the option, otherwise it is reported as an unknown argument with
        // status 2.
        if (std::string(argv[i]) == "--max-wer" && i + 2 < argc) {
            maxWer[argv[i + 1]] = std::stod(argv[i + 2]);
            i += 2;
        } else {
            std::cerr << "recognition_report: unknown argument " << argv[i] << "\n";
            return 2;
        }
    }
    try {
        std::ifstream manifest(argv[1]);
        if (!manifest) {
            throw std::runtime_error(std::string("cannot read ") + argv[1]);
        }
        std::map<std::string, VoiceTotals> voices;
        std::printf("| page | voice | words | errors | word error %% | heard |\n|---|---|---|---|---|---|\n");
        std::string line;
        while (std::getline(manifest, line)) {
            std::istringstream fields(line);
            std::string page, voice, story, heardFile;
            // The first three fields end at a tab and the last takes the rest of the line. A blank
            // line or an empty last field also fails here, which ends the run after the rows
            // already printed.
            if (!std::getline(fields, page, '\t') || !std::getline(fields, voice, '\t') || !std::getline(fields, story, '\t') || !std::getline(fields, heardFile)) {
                throw std::runtime_error("bad manifest line: " + line);
            }
            const std::string heardText = readAll(heardFile);
            const auto reference = content::WordErrors::words(content::StoryPage::load(story).text());
            const auto heard = content::WordErrors::words(heardText);
            const auto a = content::WordErrors::align(reference, heard);
            // The first page of a voice creates its entry and later pages add to it. The voice's
            // rate is therefore pooled: 1 error in 10 words and 10 in 40 give 22.0 %, not the 17.5
            // % mean of the two pages.
            VoiceTotals& t = voices[voice];
            t.words += reference.size();
            t.errors += a.errors();
            // recognised runs parallel to reference, one flag for each story word.
            for (std::size_t i = 0; i < reference.size(); ++i) {
                Count& c = t.perWord[reference[i]];
                ++c.places;
                c.heard += a.recognised[i] ? 1 : 0;
            }
            // A line break inside the cell would end the table row early.
            std::string flat = heardText;
            std::replace(flat.begin(), flat.end(), '\n', ' ');
            std::printf("| %s | %s | %zu | %zu | %.1f | %s |\n", page.c_str(), voice.c_str(), reference.size(), a.errors(), percent(a.errors(), reference.size()), flat.c_str());
        }

        std::printf("\n| voice | words | errors | word error %% |\n|---|---|---|---|\n");
        for (const auto& [voice, t] : voices) {
            std::printf("| %s | %zu | %zu | %.1f |\n", voice.c_str(), t.words, t.errors, percent(t.errors, t.words));
        }

        std::printf("\nMissed most often (missed of places):\n");
        for (const auto& [voice, t] : voices) {
            // The map can't be reordered, so its entries are copied out. They arrive in
            // alphabetical order, which the stable sort keeps among words missed equally often.
            std::vector<std::pair<std::string, Count>> missed(t.perWord.begin(), t.perWord.end());
            std::stable_sort(missed.begin(), missed.end(), [](const auto& a, const auto& b) { return a.second.places - a.second.heard > b.second.places - b.second.heard; });
            std::printf("- %s:", voice.c_str());
            // After the sort, the first word with nothing missed ends the list, since none after
            // it was missed either.
            for (std::size_t i = 0; i < missed.size() && i < 15 && missed[i].second.heard < missed[i].second.places; ++i) {
                std::printf(" %s %zu/%zu%s", missed[i].first.c_str(), missed[i].second.places - missed[i].second.heard, missed[i].second.places, i + 1 < 15 ? "," : "");
            }
            std::printf("\n");
        }

        std::printf("\n| key word |");
        for (const auto& entry : voices) {
            std::printf(" %s heard |", entry.first.c_str());
        }
        std::printf("\n|---|");
        for (std::size_t i = 0; i < voices.size(); ++i) {
            std::printf("---|");
        }
        std::printf("\n");
        // Failures are gathered rather than thrown, so the whole report is printed and every
        // problem is named before the status is set.
        std::string problems;
        for (const char* word : KEY_WORDS) {
            std::printf("| %s |", word);
            for (const auto& [voice, t] : voices) {
                const auto it = t.perWord.find(word);
                const Count c = it == t.perWord.end() ? Count{} : it->second;
                std::printf(" %zu of %zu |", c.heard, c.places);
                // Giving a limit for one voice switches this check on for all voices. A key word
                // that a voice's pages don't contain shows 0 of 0 and is not a failure.
                if (!maxWer.empty() && c.places > 0 && static_cast<double>(c.heard) < MIN_KEY_SHARE * static_cast<double>(c.places)) {
                    problems += voice + ": \"" + word + "\" heard " + std::to_string(c.heard) + " of " + std::to_string(c.places) + " times\n";
                }
            }
            std::printf("\n");
        }
        for (const auto& [voice, limit] : maxWer) {
            const auto it = voices.find(voice);
            // A limit for a voice the manifest lacks counts as a failure, so a misspelt voice name
            // can't pass unnoticed.
            if (it == voices.end()) {
                // The unrounded rate is compared, so 25.04 fails a limit of 25 although both print
                // as 25.0.
                problems += voice + ": no pages measured\n";
            } else if (percent(it->second.errors, it->second.words) > limit) {
                char s[160];
                std::snprintf(s, sizeof s, "%s: word error %.1f %% is above %.1f %%\n", voice.c_str(), percent(it->second.errors, it->second.words), limit);
                problems += s;
            }
        }
        if (!problems.empty()) {
            std::cerr << "\n" << problems;
            return 1;
        }
    } catch (const std::exception& e) {
        std::cerr << "recognition_report: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
