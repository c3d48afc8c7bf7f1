#include "testing/console_invariants.h"

#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "app/query_console.h"
#include "app/word_answerer.h"
#include "dictionary/index_file_format.h"
#include "testing/describe.h"
#include "testing/dictionary_folder.h"
#include "testing/euc_jp.h"
#include "testing/failing_streams.h"

namespace yomidex::test {
namespace {

// A gloss long enough to fill blocks of the index file of its own.
const std::string kLongGloss(40000, 'x');

// The fixture's entries as (key, gloss), in index order.
const std::vector<std::pair<std::string, std::string>> kFiled = {
    {"", ""},           {"hashi", "bridge"}, {"hashi", "chopsticks"}, {"hashi", "edge"},
    {"ka", "mosquito"}, {"kan'", "can"},     {"ta", kLongGloss},
};

std::string fixtureText() {
  return euc("# a comment\n橋 【はし】 bridge\n蚊 【か】 mosquito\n田 【た】 ") + kLongGloss +
         euc("\n箸 【はし】 chopsticks\n缶 【かん】 can\n端 【はし】 edge\n");
}

// The fixture's dictionary, opened once, from its compiled index file (the
// first start writes it), so that every read is checked; the middle of the
// long gloss damaged there, which only the first query that reads it finds.
Dictionary& fixture() {
  static DictionaryFolder folder(fixtureText());
  static std::unique_ptr<Dictionary> dictionary = [] {
    folder.open();  // writes the index file, and waits for it
    folder.damageIndexFile(kTextSection, fixtureText().find(kLongGloss) + kLongGloss.size() / 2);
    return folder.open();
  }();
  return *dictionary;
}

// The console as the program runs it, on `in` and `out`.
ConsoleEnd runConsole(std::istream& in, std::ostream& out) {
  AnswerWriter writer;
  WordAnswerer answerer({{&fixture(), ""}}, writer, out);
  return runQueryConsole(streamLineReader(in, out), Charset::kEucJp, answerer);
}

// What the console writes after `query`: its answer as the answerer writes
// it alone, which for a query of the exact kind must be the reference's.
std::optional<std::string> answerTo(const std::string& query) {
  std::ostringstream out;
  AnswerWriter writer;
  WordAnswerer answerer({{&fixture(), ""}}, writer, out);
  bool found = false;
  (void)answerer.answer(query, found);
  if (classifyQuery(query, false).kind == QueryKind::kExact) {
    std::string reference;
    for (const auto& [key, gloss] : kFiled) {
      if (key == query) reference += key + "\t" + gloss + "\n";
    }
    reference += reference.empty() ? "No match.\n\n" : "\n";
    if (out.str() != reference) return std::nullopt;
  }
  return out.str();
}

}  // namespace

std::string checkConsole(std::string_view input) {
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  ConsoleEnd end = runConsole(in, out);
  std::string output = out.str();
  // The same input from a stream whose read fails where the input ends.
  FailingInput failing{std::string(input)};
  std::istream failingIn(&failing);
  std::ostringstream failingOut;
  ConsoleEnd failingEnd = runConsole(failingIn, failingOut);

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

  std::string answered;
  for (const std::string& query : queries) {
    std::optional<std::string> answer = answerTo(query);
    if (!answer) return describe("an exact answer differs from the reference for", input);
    answered += std::string(kPrompt) + *answer;
  }
  std::string answeredBeforeFailure = answered + std::string(kPrompt);
  if (lastLine && !lastIsQuitWord) {
    std::optional<std::string> answer = answerTo(*lastLine);
    if (!answer) return describe("an exact answer differs from the reference for", input);
    answered += std::string(kPrompt) + *answer;
  }
  answered += kPrompt;
  if (output != answered) return describe("answers differ for", input);
  if (failingOut.str() != answeredBeforeFailure) {
    return describe("answers differ before a failing read for", input);
  }
  return {};
}

}  // namespace yomidex::test
