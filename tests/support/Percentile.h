#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

// A percentile of measured figures, interpolated between the two nearest
// ranks, so a few samples still give a figure that moves smoothly.
class Percentile {
public:
    // p from 0 to 1; 0 for no figures.
    static double of(std::vector<double> values, double p) {
        if (values.empty()) return 0;
        std::sort(values.begin(), values.end());
        const double rank = p * static_cast<double>(values.size() - 1);
        const auto lo = static_cast<std::size_t>(rank);
        const std::size_t hi = std::min(lo + 1, values.size() - 1);
        return values[lo] + (values[hi] - values[lo]) * (rank - static_cast<double>(lo));
    }
};
