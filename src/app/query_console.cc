#include "app/query_console.h"

#include <algorithm>
#include <vector>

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

std::string queryOfLine(std::string_view line) {
  line = line.substr(0, kMaxQueryBytes);
  return std::string(line.substr(0, line.find('\0')));
}

bool isQuitWord(std::string_view query) {
  return std::find(std::begin(kQuitWords), std::end(kQuitWords), query) != std::end(kQuitWords);
}

LineReader streamLineReader(std::istream& in, std::ostream& out) {
  return [&in, &out](std::string& line, std::size_t maxBytes) {
    if (!(out << kPrompt << std::flush)) return ReadStatus::kOutputFailed;
    return readQueryLine(in, line, maxBytes);
  };
}

QueryReader streamQueryReader(std::istream& in, std::ostream& out) {
  return [readLine = streamLineReader(in, out)](std::string& query) {
    return readLine(query, kMaxQueryBytes);
  };
}

std::string queryOfTypedLine(std::string_view line, Charset console) {
  if (console == Charset::kEucJp || isAscii(line)) return queryOfLine(line);
  return queryOfLine(convertText(line, console, Charset::kEucJp));
}

QueryReader convertingReader(LineReader readLine, Charset console) {
  return [readLine = std::move(readLine), console](std::string& query) {
    ReadStatus status = readLine(query, kMaxUnconvertedBytes);
    if (status == ReadStatus::kQuery) query = queryOfTypedLine(query, console);
    return status;
  };
}

ConsoleEnd runQueryConsole(const QueryReader& readQuery, const QueryAnswerer& answer) {
  std::string query;
  query.reserve(kQueryBufferSize);
  for (;;) {
    switch (readQuery(query)) {
      case ReadStatus::kQuery:
        break;
      case ReadStatus::kEndOfInput:
        return ConsoleEnd::kEndOfInput;
      case ReadStatus::kInputFailed:
        return ConsoleEnd::kInputFailed;
      case ReadStatus::kOutputFailed:
        return ConsoleEnd::kOutputFailed;
    }
    if (isQuitWord(query)) return ConsoleEnd::kQuitWord;
    if (!answer(query)) return ConsoleEnd::kOutputFailed;
  }
}

ConsoleEnd runQueryConsole(const ReadingIndex& index, std::istream& in, std::ostream& out) {
  return runQueryConsole(streamQueryReader(in, out),
                         [&](const std::string& query) { return answerQuery(index, query, out); });
}

}  // namespace yomidex
