#include "app/query_console.h"

#include <algorithm>
#include <vector>

#include "util/descriptor_input.h"

namespace yomidex {
namespace {

constexpr std::size_t kMaxQueryBytes = kQueryBufferSize - 1;

}  // namespace

ReadStatus readQueryLine(std::istream& in, std::string& query, std::size_t maxBytes) {
  using Traits = std::istream::traits_type;
  std::streambuf* input = in.rdbuf();
  query.clear();
  std::size_t length = 0;  // of the whole line, its line end excluded
  bool lastWasCarriageReturn = false;
  bool endedByLineFeed = false;
  try {
    for (;;) {
      Traits::int_type c = input->sbumpc();
      if (Traits::eq_int_type(c, Traits::eof())) break;
      if (c == '\n') {
        endedByLineFeed = true;
        break;
      }
      if (query.size() < maxBytes) query.push_back(Traits::to_char_type(c));
      lastWasCarriageReturn = c == '\r';
      ++length;
    }
  } catch (...) {
    // A file stream's buffer throws when its read fails (a closed
    // descriptor, a folder): the input has failed, not ended.
    in.setstate(std::ios::badbit);
    return ReadStatus::kInputFailed;
  }
  if (!endedByLineFeed && length == 0) {
    in.setstate(std::ios::eofbit);
    return ReadStatus::kEndOfInput;
  }
  if (endedByLineFeed && lastWasCarriageReturn) --length;
  query.resize(std::min(length, query.size()));
  query.resize(std::min(query.size(), query.find('\0')));
  return ReadStatus::kQuery;
}

std::string queryOfLine(std::string_view line, std::size_t most) {
  line = line.substr(0, most);
  return std::string(line.substr(0, line.find('\0')));
}

bool isQuitWord(std::string_view query) {
  return std::find(std::begin(kQuitWords), std::end(kQuitWords), query) != std::end(kQuitWords);
}

LineReader streamLineReader(std::istream& in, std::ostream& out, std::string_view prompt) {
  return [&in, &out, prompt](std::string& line, std::size_t maxBytes) {
    out << prompt;
    // Written out only where the read would wait: a line already read
    // is answered without a system call.
    if (!nextLineIsBuffered(in)) out.flush();
    if (!out) return ReadStatus::kOutputFailed;
    return readQueryLine(in, line, maxBytes);
  };
}

std::string queryOfTypedLine(std::string_view line, Charset console, std::size_t most) {
  if (console == Charset::kEucJp || isAscii(line)) return queryOfLine(line, most);
  return queryOfLine(convertText(line, console, Charset::kEucJp), most);
}

ConsoleEnd runQueryConsole(const LineReader& readLine, Charset console, Answerer& answerer,
                           const QueryLength& length) {
  // A text is read a byte beyond what is kept, so that a cut is known.
  bool text = length.mostLine > kMaxQueryBytes;
  std::size_t mostRead = text ? length.mostLine + 1 : kMaxUnconvertedBytes;
  std::string line;
  line.reserve(text ? kMaxUnconvertedBytes : mostRead);
  for (;;) {
    switch (readLine(line, mostRead)) {
      case ReadStatus::kQuery:
        break;
      case ReadStatus::kEndOfInput:
        return ConsoleEnd::kEndOfInput;
      case ReadStatus::kInputFailed:
        return ConsoleEnd::kInputFailed;
      case ReadStatus::kOutputFailed:
        return ConsoleEnd::kOutputFailed;
    }
    if (text && line.size() > length.mostLine) {
      line.resize(length.mostLine);
      if (length.cut) length.cut();
    }
    std::string whole = queryOfTypedLine(line, console, length.mostLine);
    std::string_view query = std::string_view(whole).substr(0, length.most);
    if (isQuitWord(query)) return ConsoleEnd::kQuitWord;
    bool found = false;
    if (!answerer.answerLine(query, whole, found).ok()) return ConsoleEnd::kOutputFailed;
  }
}

}  // namespace yomidex
