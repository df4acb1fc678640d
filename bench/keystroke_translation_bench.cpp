#include "bench/typed_lines.h"
#include "transcription/keystroke_translation.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The typed lines as key codes, Enter (13) closing each line.
std::vector<int> typedKeys() {
    std::vector<int> keys;
    for (const auto line : skribal::bench::kTypedLines) {
        for (const unsigned char key : line)
            keys.push_back(key);
        keys.push_back(13);
    }
    return keys;
}

// One key per iteration, walking the typed lines, so the time per iteration is the time
// per key over a realistic mix of inserted, translated and sequence keys.
void translateTypedKeys(benchmark::State& state) {
    const std::vector<int> keys = typedKeys();
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(skribal::translateKey(keys[next]));
        if (++next == keys.size())
            next = 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(translateTypedKeys);

// The same key every time: 'a', which the table translates.
void translateOneKey(benchmark::State& state) {
    int key = 'a';
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(skribal::translateKey(key));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(translateOneKey);

} // namespace

BENCHMARK_MAIN();
