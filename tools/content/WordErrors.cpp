/*
 * Measures how well recognised speech matches a reference text. The words method reduces a text to
 * a plain form that can be compared, and align fills a table of edit costs, then walks back from
 * its last corner to count each kind of edit and mark the reference words that were heard.
 */
#include "WordErrors.h"

#include <algorithm>
#include <cctype>

namespace content {

std::vector<std::string> WordErrors::words(const std::string& text)
{
    std::vector<std::string> out;
    std::string word;
    const auto flush = [&] {
        while (!word.empty() && word.back() == '\'') {
            word.pop_back();
        }
        std::size_t lead = 0;
        while (lead < word.size() && word[lead] == '\'') {
            ++lead;
        }
        if (lead < word.size()) {
            out.push_back(word.substr(lead));
        }
        word.clear();
    };
    for (unsigned char c : text) {
        if (std::isalpha(c)) {
            word += static_cast<char>(std::tolower(c));
        } else if (c == '\'' && !word.empty()) {
            // Kept for now, as in "don't"; flush strips it again if the word ends there, so
            // "dogs'" gives "dogs".
            word += '\'';
        } else {
            flush();
        }
    }
    flush();
    return out;
}

WordErrors::Alignment WordErrors::align(const std::vector<std::string>& reference, const std::vector<std::string>& heard)
{
    const std::size_t n = reference.size();
    const std::size_t m = heard.size();
    // cost[i][j]: fewest edits turning the first i reference words into the first j heard.
    std::vector<std::vector<std::size_t>> cost(n + 1, std::vector<std::size_t>(m + 1));
    for (std::size_t i = 0; i <= n; ++i) {
        cost[i][0] = i;
    }
    for (std::size_t j = 0; j <= m; ++j) {
        cost[0][j] = j;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            const std::size_t diagonal = cost[i - 1][j - 1] + (reference[i - 1] == heard[j - 1] ? 0 : 1);
            cost[i][j] = std::min({diagonal, cost[i - 1][j] + 1, cost[i][j - 1] + 1});
        }
    }
    Alignment a;
    a.recognised.assign(n, false);
    std::size_t i = n;
    std::size_t j = m;
    while (i > 0 || j > 0) {
        // The diagonal wins ties, so of a repeated word the later one is marked: "sniff sniff"
        // heard as "sniff" sets recognised[1] and counts the first as a deletion.
        if (i > 0 && j > 0 && cost[i][j] == cost[i - 1][j - 1] + (reference[i - 1] == heard[j - 1] ? 0 : 1)) {
            if (reference[i - 1] == heard[j - 1]) {
                a.recognised[i - 1] = true;
            } else {
                ++a.substitutions;
            }
            --i;
            --j;
        } else if (i > 0 && cost[i][j] == cost[i - 1][j] + 1) {
            ++a.deletions;
            --i;
        } else {
            // j is above 0 here: in column 0 the cost is i, which the deletion branch takes.
            ++a.insertions;
            --j;
        }
    }
    return a;
}

} // namespace content
