#include "testing/console_invariants.h"

#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include "app/query_console.h"
#include "testing/describe.h"
#include "testing/failing_streams.h"
#include "testing/reference_model.h"

namespace yomidex::test {

std::string checkConsole(std::string_view input) {
  Listing filed;
  for (const char* key : {"", "hashi", "hashi", "ka", "kan'", "q u"}) {
    filed.emplace_back(key, std::string("gloss of ") + key);
  }
  ReadingIndex index = readingIndexOf(filed);
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  ConsoleEnd end = runQueryConsole(index, in, out);
  std::string output = out.str();
  // The same input from a stream whose read fails where the input ends.
  FailingInput failing{std::string(input)};
  std::istream failingIn(&failing);
  std::ostringstream failingOut;
  ConsoleEnd failingEnd = runQueryConsole(index, failingIn, failingOut);

  // The queries, found without the console's code: the lines that end with
  // a line feed, up to a quit word, and a last line without one, which a
  // failing read cuts off.
  std::vector<std::string> queries;
  std::size_t consumed = 0;
  bool quitAtLineFeed = false;
  std::optional<std::string> lastLine;
  while (consumed < input.size()) {
    std::size_t lineFeed = input.find('\n', consumed);
    bool hasLineFeed = lineFeed != std::string_view::npos;
    std::string line(
        input.substr(consumed, hasLineFeed ? lineFeed - consumed : std::string_view::npos));
    consumed = hasLineFeed ? lineFeed + 1 : input.size();
    if (hasLineFeed && !line.empty() && line.back() == '\r') line.pop_back();
    line = line.substr(0, kQueryBufferSize - 1);
    line = line.substr(0, line.find('\0'));
    if (!hasLineFeed) {
      lastLine = line;
    } else if (line == "q" || line == "qu" || line == "qui" || line == "quit") {
      quitAtLineFeed = true;
      break;
    } else {
      queries.push_back(line);
    }
  }
  bool lastIsQuitWord = lastLine && isQuitWord(*lastLine);

  std::string rest(std::istreambuf_iterator<char>(in), {});
  if (rest != input.substr(consumed)) return describe("read past a quit word in", input);
  if (end != (quitAtLineFeed || lastIsQuitWord ? ConsoleEnd::kQuitWord : ConsoleEnd::kEndOfInput)) {
    return describe("the console ended wrongly on", input);
  }
  if (failingEnd != (quitAtLineFeed ? ConsoleEnd::kQuitWord : ConsoleEnd::kInputFailed)) {
    return describe("the console ended wrongly on failing", input);
  }

  auto answerTo = [&](const std::string& query) {
    std::string answer = std::string(kPrompt);
    std::size_t matches = 0;
    for (const auto& [key, gloss] : filed) {
      if (key != query) continue;
      answer += query + "\t" + gloss + "\n";
      ++matches;
    }
    return answer + (matches == 0 ? "No match.\n\n" : "\n");
  };
  std::string answered;
  for (const std::string& query : queries) answered += answerTo(query);
  std::string answeredBeforeFailure = answered + std::string(kPrompt);
  if (lastLine && !lastIsQuitWord) answered += answerTo(*lastLine);
  answered += kPrompt;
  if (output != answered) return describe("answers differ for", input);
  if (failingOut.str() != answeredBeforeFailure) {
    return describe("answers differ before a failing read for", input);
  }
  return {};
}

}  // namespace yomidex::test
