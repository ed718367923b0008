#pragma once

// The least and the greatest of the repetitions of a benchmark, reported beside Google Benchmark's
// mean and median (--benchmark_repetitions=N --benchmark_report_aggregates_only=true).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace bench {

// BENCHMARK(BM_Store)->Apply(bench::spread);
inline void spread(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) {
         return *std::min_element(v.begin(), v.end());
     })->ComputeStatistics("max", [](const std::vector<double>& v) {
        return *std::max_element(v.begin(), v.end());
    });
}

}  // namespace bench
