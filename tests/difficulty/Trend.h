#pragma once
// How a per-level figure moves across the levels: the bot is noisy from one level to the next, so
// the checks look at ranks and at groups of levels rather than at every neighbouring pair.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <vector>

namespace difficulty {

inline double Mean(const std::vector<double>& values) {
    return values.empty() ? 0.0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

/// Ranks from 1, ties sharing the mean of the ranks they span.
inline std::vector<double> Ranks(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        const double rank = (static_cast<double>(i + j) / 2.0) + 1.0;
        for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = rank;
        i = j + 1;
    }
    return ranks;
}

/// Spearman's rank correlation of `values` with their position: -1 when they fall all the way, 0
/// for no trend, 1 when they rise all the way; 0 for fewer than two values or all equal.
inline double RankCorrelationWithPosition(const std::vector<double>& values) {
    std::vector<double> position(values.size());
    std::iota(position.begin(), position.end(), 0.0);
    const std::vector<double> a = Ranks(position), b = Ranks(values);
    const double ma = Mean(a), mb = Mean(b);
    double cov = 0.0, va = 0.0, vb = 0.0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        cov += (a[i] - ma) * (b[i] - mb);
        va += (a[i] - ma) * (a[i] - ma);
        vb += (b[i] - mb) * (b[i] - mb);
    }
    return va > 0.0 && vb > 0.0 ? cov / std::sqrt(va * vb) : 0.0;
}

/// Means of `groups` runs of consecutive values, as even as the count allows (the first groups take
/// one more where it does not divide).
inline std::vector<double> GroupMeans(const std::vector<double>& values, std::size_t groups) {
    std::vector<double> means;
    std::size_t begin = 0;
    for (std::size_t g = 0; g < groups && begin < values.size(); ++g) {
        const std::size_t size = values.size() / groups + (g < values.size() % groups ? 1 : 0);
        means.push_back(Mean(std::vector<double>(values.begin() + begin, values.begin() + begin + size)));
        begin += size;
    }
    return means;
}

/// True when every value is below the one before it.
inline bool StrictlyFalling(const std::vector<double>& values) {
    for (std::size_t i = 1; i < values.size(); ++i)
        if (!(values[i] < values[i - 1])) return false;
    return true;
}

}  // namespace difficulty
