#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace content {

// What a speech recogniser heard against what was read: the words lined up
// with the fewest edits, as the word error rate counts them.
class WordErrors {
public:
    // Lower case, letters and inner apostrophes only; a hyphen parts words
    // ("Sniff-Sniff" is two), so printed text and a recogniser's words compare.
    static std::vector<std::string> words(const std::string& text);

    struct Alignment {
        std::size_t substitutions = 0;
        std::size_t deletions = 0;
        std::size_t insertions = 0;
        std::vector<bool> recognised; // one per reference word: heard as it stands

        std::size_t errors() const { return substitutions + deletions + insertions; }
    };

    static Alignment align(const std::vector<std::string>& reference, const std::vector<std::string>& heard);
};

} // namespace content
