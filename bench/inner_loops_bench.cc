// Micro-benchmarks of the inner loops of start-up and of a query. Whole runs
// on real data are timed by bench/startup-benchmark.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/answerer.h"
#include "dictionary/dictionary_line.h"
#include "dictionary/dictionary_loader.h"
#include "dictionary/reading_index_builder.h"
#include "kana/deinflection.h"
#include "kana/kana_converter.h"

namespace yomidex {
namespace {

// EUC-JP lines shaped like a converted EDICT file.
const std::vector<std::string> kLines = {
    "\xB4\xC1\xBB\xFA \xA1\xDA\xA4\xAB\xA4\xF3\xA4\xB8\xA1\xDB /(n) kanji/Chinese characters/(P)/",
    "\xB3\xD8\xB9\xBB \xA1\xDA\xA4\xAC\xA4\xC3\xA4\xB3\xA4\xA6\xA1\xDB /(n) school/(P)/",
    "\xBA\xA3\xC6\xFC \xA1\xDA\xA4\xAD\xA4\xE7\xA4\xA6\xA1\xDB /(n-t) today/this day/(P)/",
    "\xA5\xB3\xA1\xBC\xA5\xD2\xA1\xBC /(n) coffee (eng: coffee, dut: koffie)/(P)/",
};

// The first deinflection of a run, which makes the rules: registered first,
// so that nothing has made them before it, and run once.
void BM_MakeDeinflectionRules(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(deinflect(""));
}
BENCHMARK(BM_MakeDeinflectionRules)->Iterations(1)->Unit(benchmark::kMicrosecond);

// Deinflecting one word, the rules made: as written, in kana, a long chain.
void BM_Deinflect(benchmark::State& state) {
  const std::string kWords[] = {
      "\xBF\xA9\xA4\xD9\xA4\xDE\xA4\xB7\xA4\xBF",  // 食べました
      "\xA4\xAB\xA4\xAD\xA4\xDE\xA4\xBB\xA4\xF3",  // かきません
      // たべさせられなかった
      "\xA4\xBF\xA4\xD9\xA4\xB5\xA4\xBB\xA4\xE9\xA4\xEC\xA4\xCA\xA4\xAB\xA4\xC3\xA4\xBF",
  };
  const std::string& word = kWords[state.range(0)];
  for (auto _ : state) benchmark::DoNotOptimize(deinflect(word));
}
BENCHMARK(BM_Deinflect)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

std::string syntheticDictionary(int lines) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += kLines[i % kLines.size()] + " " + std::to_string(i) + "\n";
  return text;
}

void BM_ParseDictionaryLine(benchmark::State& state) {
  DictionaryLine entry;
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (const std::string& line : kLines) {
      benchmark::DoNotOptimize(parseDictionaryLine(line, entry));
      bytes += line.size();
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ParseDictionaryLine);

const std::vector<std::string> kReadings = {
    "\xA4\xAB\xA4\xF3\xA4\xB8",          // かんじ
    "\xA4\xAC\xA4\xC3\xA4\xB3\xA4\xA6",  // がっこう
    "\xA4\xAD\xA4\xE7\xA4\xA6",          // きょう
    "\xA5\xB3\xA1\xBC\xA5\xD2\xA1\xBC",  // コーヒー
    "\xA4\xDE\xA4\xC3\xA4\xC1\xA4\xE3",  // まっちゃ
};

void BM_ToKatakana(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& reading : kReadings) {
      benchmark::DoNotOptimize(kanaConverter.toKatakana(reading));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kReadings.size()));
}
BENCHMARK(BM_ToKatakana);

void BM_ToRomaji(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& reading : kReadings) {
      benchmark::DoNotOptimize(kanaConverter.toRomaji(reading));
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kReadings.size()));
}
BENCHMARK(BM_ToRomaji);

void BM_LoadAndIndex(benchmark::State& state) {
  std::string text = syntheticDictionary(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    EntryStore store;
    loadDictionary(TextBuffer::copyOf(text), store);
    ReadingIndex index;
    buildReadingIndex(store, index);
    benchmark::DoNotOptimize(index.size());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadAndIndex)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A lookup that finds nothing, as the console answers it: the query
// classified, the index searched and the "No match." answer written.
void BM_AnswerQuery(benchmark::State& state) {
  std::string path = (std::filesystem::temp_directory_path() / "yomidex-bench-dictionary").string();
  std::ofstream(path, std::ios::binary) << syntheticDictionary(100000);
  std::unique_ptr<Dictionary> dictionary;
  if (!Dictionary::open(path, DictionaryOptions{false, false, Charset::kEucJp, {}, {}}, dictionary)
           .ok()) {
    state.SkipWithError("cannot open the dictionary");
    return;
  }
  std::remove(path.c_str());
  std::ostringstream out;
  AnswerWriter writer;
  Answerer answerer(*dictionary, writer, out);
  const std::string query = "gakko";
  for (auto _ : state) {
    out.str({});
    answerer.answer(query);
  }
}
BENCHMARK(BM_AnswerQuery);

}  // namespace
}  // namespace yomidex
