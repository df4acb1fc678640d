#pragma once

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace skribal::bench {

// Quartiles of a sample, by linear interpolation between the sorted values.
struct Spread {
    double min = 0;
    double q1 = 0;
    double median = 0;
    double q3 = 0;
    double max = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    Spread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    const auto at = [&values](double fraction) {
        const double position = fraction * static_cast<double>(values.size() - 1);
        const auto below = static_cast<std::size_t>(position);
        const std::size_t above = std::min(below + 1, values.size() - 1);
        return values[below] + (values[above] - values[below]) * (position - below);
    };
    spread = {values.front(), at(0.25), at(0.5), at(0.75), values.back()};
    return spread;
}

// Rounds of one case: in each round ours and the bare counterpart ran one after the other,
// so each round's ratio compares the two under the same load of the machine.
struct PairedRounds {
    std::vector<double> ours; // one figure per round, in the case's unit
    std::vector<double> bare;

    void add(double oursValue, double bareValue) {
        ours.push_back(oursValue);
        bare.push_back(bareValue);
    }
    std::vector<double> ratios() const {
        std::vector<double> result;
        for (std::size_t i = 0; i < std::min(ours.size(), bare.size()); ++i)
            result.push_back(ours[i] / bare[i]);
        return result;
    }
};

inline void printRatioHeader(const char* caseTitle) {
    std::printf("\n%-30s %11s %11s %8s %17s %15s %7s\n", caseTitle, "ours", "bare", "ratio",
                "IQR of ratios", "min..max", "rounds");
}

// One line: the median of ours and of bare over the rounds, the median of the per-round
// ratios, their interquartile range and their extremes.
inline void printRatioRow(const std::string& name, const PairedRounds& rounds) {
    const Spread ratio = spreadOf(rounds.ratios());
    std::printf("%-30s %11.2f %11.2f %7.3fx %8.3f..%-7.3f %7.3f..%-7.3f %4zu\n", name.c_str(),
                spreadOf(rounds.ours).median, spreadOf(rounds.bare).median, ratio.median, ratio.q1,
                ratio.q3, ratio.min, ratio.max, rounds.ratios().size());
}

} // namespace skribal::bench
