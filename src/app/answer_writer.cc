#include "app/answer_writer.h"

#include "dictionary/line_words.h"

namespace yomidex {
namespace {

constexpr std::string_view kReadingOpen = "\xA1\xDA";   // 【
constexpr std::string_view kReadingClose = "\xA1\xDB";  // 】

void plainLine(const Hit& hit, std::string& answer) {
  answer.append(hit.key).append(1, '\t').append(hit.gloss).append(1, '\n');
}

void wordLine(const Hit& hit, std::string& answer) {
  LineWords words = wordsOfLine(hit.line);
  answer.append(hit.key).append(1, '\t').append(words.word);
  if (words.hasReading) answer.append(kReadingOpen).append(words.reading).append(kReadingClose);
  answer.append(1, '\t').append(hit.gloss).append(1, '\n');
}

// What each format writes for a hit, and whether it reads the hit's line.
struct FormatRules {
  void (*line)(const Hit& hit, std::string& answer);
  bool needsLines;
};

// By AnswerFormat.
constexpr FormatRules kFormats[] = {
    {plainLine, false},  // kPlain
    {wordLine, true},    // kWord
};

const FormatRules& rulesOf(AnswerFormat format) {
  return kFormats[static_cast<std::size_t>(format)];
}

}  // namespace

AnswerWriter::AnswerWriter(AnswerFormat format, Charset console)
    : format_(format), console_(console) {}

bool AnswerWriter::needsLines() const { return rulesOf(format_).needsLines; }

bool AnswerWriter::write(const Hits& hits, std::ostream& out) {
  answer_.clear();
  const FormatRules& rules = rulesOf(format_);
  for (const Hit& hit : hits) rules.line(hit, answer_);
  if (hits.empty()) answer_.append(kNoMatch).append(1, '\n');
  answer_ += '\n';
  if (console_ == Charset::kEucJp || isAscii(answer_)) {
    out << answer_;
  } else {
    out << convertText(answer_, Charset::kEucJp, console_);
  }
  return static_cast<bool>(out);
}

}  // namespace yomidex
