// cliplevel_bench.cpp: the cost of the clip-level text rules, as the dialog uses them.
//
// NormalizeClipLevel runs once per Add, ParseClipLevel once per item at OK, FormatClipLevel
// once per table entry when the dialog is set up, and the duplicate rule compares a new text
// with every item of a full list.
#include "cliplevel/cliplevel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

// What the dialog reads from the edit box: accepted texts of every shape and both refusals.
const char* const TypedTexts[] = {
    "",      "5",     "5%",    "05",  "50",   "50%",   "50.",   "12.5",  "12.5%",
    "12.34", "100.0", ".5",    "5.%", "abc",  "5a",    " 5.5",  "050",   "1.2.3",
    "+5",    "1234.", "12345", "-5",  "9.90", "6553.", "ab.0%", "99999", "0.0%",
};
constexpr int TypedTextCount = static_cast<int>(std::size(TypedTexts));

void BM_NormalizeClipLevel(benchmark::State& state) {
    const std::string_view typed = TypedTexts[state.range(0)];
    for (auto _ : state) {
        NormalizedClipLevel result = NormalizeClipLevel(typed);
        benchmark::DoNotOptimize(result);
    }
    state.SetLabel("\"" + std::string(typed) + "\"");
}
BENCHMARK(BM_NormalizeClipLevel)->DenseRange(0, TypedTextCount - 1);

// The whole table at once: the typical mix of one Add after another.
void BM_NormalizeClipLevelTable(benchmark::State& state) {
    for (auto _ : state) {
        for (const char* typed : TypedTexts) {
            NormalizedClipLevel result = NormalizeClipLevel(typed);
            benchmark::DoNotOptimize(result);
        }
    }
    state.SetItemsProcessed(state.iterations() * TypedTextCount);
}
BENCHMARK(BM_NormalizeClipLevelTable);

std::vector<std::string> textsOfEveryLevel() {
    std::vector<std::string> texts;
    texts.reserve(65536);
    for (uint32_t level = 0; level <= 65535; ++level)
        texts.push_back(FormatClipLevel(static_cast<uint16_t>(level)));
    return texts;
}

void BM_ParseClipLevelEveryLevel(benchmark::State& state) {
    const std::vector<std::string> texts = textsOfEveryLevel();
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(ParseClipLevel(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_ParseClipLevelEveryLevel);

void BM_FormatClipLevelEveryLevel(benchmark::State& state) {
    for (auto _ : state) {
        for (uint32_t level = 0; level <= 65535; ++level) {
            std::string text = FormatClipLevel(static_cast<uint16_t>(level));
            benchmark::DoNotOptimize(text);
        }
    }
    state.SetItemsProcessed(state.iterations() * 65536);
}
BENCHMARK(BM_FormatClipLevelEveryLevel);

// The range check that follows an accepted text, over texts that fit and texts that do not.
void BM_CheckClipLevelRange(benchmark::State& state) {
    const char* const texts[] = {"60.7%", "6553.5%", "6553.6%", "12345.0%", "-5.0%", "ab.0%"};
    for (auto _ : state) {
        for (const char* text : texts) benchmark::DoNotOptimize(CheckClipLevelRange(text));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(std::size(texts)));
}
BENCHMARK(BM_CheckClipLevelRange);

// The worst case of the duplicate rule: a full list and a text equal to none of its items.
void BM_FindDuplicateInFullList(benchmark::State& state) {
    std::vector<std::string> items;
    for (int i = 0; i < MaxClipLevels; ++i)
        items.push_back(FormatClipLevel(static_cast<uint16_t>(1000 - i)));
    for (auto _ : state) benchmark::DoNotOptimize(FindDuplicateClipLevel("12.5%", items));
    state.SetItemsProcessed(state.iterations() * MaxClipLevels);
}
BENCHMARK(BM_FindDuplicateInFullList);

} // namespace
