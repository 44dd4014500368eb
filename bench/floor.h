// The floor every frame is measured against: one 640×480×4 memcpy, timed in the same run as the
// frames, since a present's cost is the display server's and swings with its load. A program
// registers it with KV_BENCHMARK_FLOOR(); one that reports ratios itself takes MemcpyMicros().
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kvbench {

/// One screen-sized memcpy a benchmark iteration.
inline void BM_ScreenMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> from(640 * 480, 0x00406080u), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

/// The median of `count` screen-sized memcpys, in microseconds.
inline double MemcpyMicros(int count = 301) {
    std::vector<std::uint32_t> from(640 * 480, 0x00406080u), to(640 * 480);
    std::vector<double> times;
    for (int k = 0; k < count; k++) {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(times.begin(), times.begin() + count / 2, times.end());
    return times[std::size_t(count / 2)];
}

}  // namespace kvbench

#define KV_BENCHMARK_FLOOR() BENCHMARK(kvbench::BM_ScreenMemcpy)->Unit(benchmark::kMicrosecond)
