// Test helper: the small dictionaries the answerers are tested on, each a
// DictionaryFolder of a few lines (a word list, a list of names, a
// character dictionary in KANJIDIC's format), opened exactly, without an
// index file, and what an answerer writes for each query of a table.

#ifndef YOMIDEX_TESTING_ANSWER_FIXTURES_H_
#define YOMIDEX_TESTING_ANSWER_FIXTURES_H_

#include <memory>
#include <sstream>
#include <string>

#include "app/answerer.h"
#include "dictionary/dictionary.h"
#include "testing/dictionary_folder.h"

namespace yomidex::test {

// Word list lines in the edict family's glosses: 茶, 抹茶, 東京, 食べる,
// を, 茶道.
std::string wordListText();
// Names: 茶屋, 東.
std::string namesText();
// KANJIDIC lines: 茶, 道, 東.
std::string kanjidicText();

// A dictionary of `text`, kept open as long as the object.
class OpenDictionary {
 public:
  explicit OpenDictionary(std::string_view text,
                          DictionaryFormat format = DictionaryFormat::kWordList);
  Dictionary& operator*() const { return *dictionary_; }
  Dictionary* get() const { return dictionary_.get(); }

 private:
  DictionaryFolder folder_;
  std::unique_ptr<Dictionary> dictionary_;
};

// What `answerer` writes to `out` (emptied first) for `query` (UTF-8,
// turned into EUC-JP), as written; "failed" where it fails.
std::string answered(Answerer& answerer, std::ostringstream& out, const std::string& query);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_ANSWER_FIXTURES_H_
