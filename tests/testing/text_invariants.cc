#include "testing/text_invariants.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <utility>
#include <vector>

#include "app/query_console.h"
#include "app/text_answerer.h"
#include "dictionary/mecab_splitter.h"
#include "dictionary/query.h"
#include "kana/half_width_kana.h"
#include "testing/answer_fixtures.h"
#include "testing/describe.h"
#include "testing/euc_jp.h"

namespace yomidex::test {
namespace {

// The word list, with words of the shapes that cost most in text: small
// kana, the sokuon and the long vowel mark among them.
Dictionary& words() {
  static OpenDictionary dictionary(
      wordListText() + euc("あ 【あ】 /(int) ah/\nぁ 【ぁ】 /small a/\n"
                           "ちょっと 【ちょっと】 /(adv) a little/\n"
                           "コーヒー 【コーヒー】 /(n) coffee/\nん 【ん】 /(int) hm/\n"));
  return *dictionary;
}

// MeCab's reader, loaded once for every text (where MeCab is installed).
MeCabSplitter& mecab() {
  static MeCabSplitter splitter(words(), true);
  return splitter;
}

// A reader of text that lends another, which outlives it.
class LentSplitter : public TextSplitter {
 public:
  explicit LentSplitter(TextSplitter& splitter) : splitter_(splitter) {}
  Status split(std::string_view text, std::vector<TextPiece>& pieces) override {
    return splitter_.split(text, pieces);
  }
  std::size_t mostTextBytes() override { return splitter_.mostTextBytes(); }

 private:
  TextSplitter& splitter_;
};

// What `query` is answered with, text read always, in `format`: by the
// dictionary's words, or by MeCab as a learner reads.
std::string answerOf(const std::string& query, AnswerFormat format, bool byMeCab = false) {
  AnswerWriter writer(format);
  std::ostringstream out;
  auto answerer =
      std::make_unique<WordAnswerer>(std::vector<AnswerSource>{{&words(), ""}}, writer, out);
  TextReading reading{true, true};
  std::unique_ptr<TextSplitter> splitter;
  if (byMeCab) {
    reading.asLearner = reading.mixedText = reading.bestFirst = true;
    splitter = std::make_unique<LentSplitter>(mecab());
  } else {
    splitter = std::make_unique<DictionarySplitter>(words(), true);
  }
  TextAnswerer text(std::move(splitter), std::move(answerer), reading);
  bool found = false;
  if (!text.answer(query, found).ok()) return "failed";
  return out.str();
}

// Whether the answers to `query`, read as `pieces` of which `wordCount`
// are words, hold a "[" line for each word in plain, and in json an
// object of the text's that counts its pieces, then objects of its
// pieces, none of which holds more of the text than its own piece (of at
// most `longest` bytes); else what broke.
std::string checkAnswers(const std::string& query, std::size_t pieceCount, std::size_t wordCount,
                         std::size_t longest, bool byMeCab);

std::vector<std::string_view> linesOf(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    lines.push_back(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return lines;
}

// The most bytes an object of a word of the fixture takes, beside its
// piece of the text (each byte of which json writes in at most six).
constexpr std::size_t kMostObjectBytes = 1024;
constexpr std::size_t kMostJsonBytesPerByte = 6;

}  // namespace

std::string checkTextReading(std::string_view text) {
  // A line of it, as the console reads lines.
  std::string query =
      queryOfTypedLine(text.substr(0, text.find('\n')), Charset::kEucJp, kMostTextBytes);
  // Read as the answerer reads it, its half-width katakana full-width.
  std::vector<std::size_t> from;
  std::string read = halfWidthKanaAsFullWidth(query, from);
  std::vector<TextPiece> pieces;
  DictionarySplitter splitter(words(), true);
  if (!splitter.split(read, pieces).ok()) return describe("the split failed on", text);
  std::size_t at = 0;
  std::size_t longest = 0;
  std::size_t wordCount = 0;
  for (const TextPiece& piece : pieces) {
    if (piece.start != at || piece.size == 0) return describe("pieces miss bytes of", text);
    at += piece.size;
    longest = std::max(longest, piece.size);
    wordCount += piece.word ? 1 : 0;
  }
  if (at != read.size()) return describe("pieces miss bytes of", text);
  // MeCab, where installed, places every byte in a piece too, in order.
  std::vector<TextPiece> mecabPieces;
  if (!mecab().split(read, mecabPieces).ok()) return describe("MeCab's split failed on", text);
  std::size_t mecabAt = 0;
  std::size_t mecabLongest = 0;
  std::size_t mecabWords = 0;
  for (const TextPiece& piece : mecabPieces) {
    if (piece.start != mecabAt || piece.size == 0) return describe("MeCab misses bytes of", text);
    mecabAt += piece.size;
    mecabLongest = std::max(mecabLongest, piece.size);
    mecabWords += piece.word ? 1 : 0;
  }
  if (mecabAt != read.size()) return describe("MeCab misses bytes of", text);
  // Text that holds a word is answered word by word; romaji (blanks split
  // it into words of their own) and patterns are no text.
  const Query kind = classifyQuery(query, false);
  if (!kind.readsAsText || kind.splitsAtBlanks) return {};
  std::string broken;
  if (wordCount > 0) broken = checkAnswers(query, pieces.size(), wordCount, longest, false);
  if (broken.empty() && mecabWords > 0) {
    broken = checkAnswers(query, mecabPieces.size(), mecabWords, mecabLongest, true);
  }
  return broken.empty() ? broken : describe(broken, text);
}

namespace {

std::string checkAnswers(const std::string& query, std::size_t pieceCount, std::size_t wordCount,
                         std::size_t longest, bool byMeCab) {
  // A word answered again is a line "[word] see above", one line too.
  std::string plain = answerOf(query, AnswerFormat::kPlain, byMeCab);
  std::size_t wordLines = 0;
  for (std::string_view line : linesOf(plain)) wordLines += !line.empty() && line[0] == '[';
  if (wordLines < wordCount) return "a word is not answered in";

  std::string json = answerOf(query, AnswerFormat::kJson, byMeCab);
  std::vector<std::string_view> lines = linesOf(json);
  std::string opening = "{\"query\":";
  if (lines.empty() || lines[0].substr(0, opening.size()) != opening ||
      lines[0].find("\"segments\":" + std::to_string(pieceCount) + "}") == std::string_view::npos) {
    return "json does not open with the text in";
  }
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (lines[i].substr(0, 12) != "{\"segment\":{" ||
        lines[i].size() > kMostObjectBytes + kMostJsonBytesPerByte * longest) {
      return "a json object of a word holds more than its piece in";
    }
  }
  return {};
}

}  // namespace

}  // namespace yomidex::test
