// The floor every frame is measured against: one 640×480×4 memcpy, timed in the same run as
// the frames it is compared with. A program registers it with KV_BENCHMARK_FLOOR().
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace kvbench {

inline void BM_ScreenMemcpy(benchmark::State& state) {
    std::vector<std::uint32_t> from(640 * 480, 0x00406080u), to(640 * 480);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

}  // namespace kvbench

#define KV_BENCHMARK_FLOOR() BENCHMARK(kvbench::BM_ScreenMemcpy)->Unit(benchmark::kMicrosecond)
