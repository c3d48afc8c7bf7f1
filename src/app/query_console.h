// The query console, where a user types queries (the other way to ask is
// queries given as arguments, see driver.h). It prompts, reads one line,
// and answers the query it holds (see answerer.h), until a quit word is read
// or the input ends.
//
// Protocol, byte for byte ("\n" is a line end; output is flushed after the
// prompt wherever the next read would wait, so the prompt and every answer
// before it are there before the console waits for a line, at a terminal and
// for a program that drives it line by line; where the next whole line has
// been read already, it is answered without a system call, and what is
// written waits in the stream's buffer):
//
//   before each read     "Reading to search for: "
//   a query              its answer (see answer_writer.h)
//   a quit word          nothing; the console returns
//   end of input         nothing; the console returns
//
// A read that fails (a closed descriptor, a folder, an I/O error) ends the
// console as the end of input does, but as a failure; so does a write that
// fails, or an answer that the dictionary cannot give (see answerer.h), at
// once, before anything more is read.
//
// A line is read up to its line feed; a carriage return directly before the
// line feed is not part of it. At most kQueryBufferSize - 1 bytes of a line
// form the query (the rest of the line is discarded), and the query ends at
// its first NUL byte. A last line without a line feed is answered like any
// other.

#ifndef YOMIDEX_APP_QUERY_CONSOLE_H_
#define YOMIDEX_APP_QUERY_CONSOLE_H_

#include <cstddef>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "app/answerer.h"
#include "util/charset.h"

namespace yomidex {

inline constexpr std::size_t kQueryBufferSize = 255;  // the terminating NUL included
inline constexpr std::string_view kPrompt = "Reading to search for: ";
inline constexpr std::string_view kQuitWords[] = {"q", "qu", "qui", "quit"};

// What one attempt to read a query gives.
enum class ReadStatus {
  kQuery,         // a query was read
  kEndOfInput,    // the input ended before any byte of a line
  kInputFailed,   // reading failed
  kOutputFailed,  // the prompt could not be written
};

// How the console ended.
enum class ConsoleEnd {
  kQuitWord,
  kEndOfInput,
  kInputFailed,
  kOutputFailed,  // so does an answer that could not be written or given (answerer.h)
};

// Whether the console ended as asked (a quit word or the end of input)
// rather than by a failure.
inline bool endedWell(ConsoleEnd end) {
  return end == ConsoleEnd::kQuitWord || end == ConsoleEnd::kEndOfInput;
}

// Reads the next query line from `in`: its first `maxBytes` bytes, up to the
// first NUL. kEndOfInput when the input has ended before any byte of a line;
// kInputFailed when reading failed, whatever was read of the line (the
// stream's exceptions never leave this function).
ReadStatus readQueryLine(std::istream& in, std::string& query,
                         std::size_t maxBytes = kQueryBufferSize - 1);

// The query a line (without its line end) gives: its first kQueryBufferSize
// - 1 bytes (or `most`), up to the first NUL.
std::string queryOfLine(std::string_view line, std::size_t most = kQueryBufferSize - 1);

// Whole-string, case-sensitive comparison with kQuitWords.
bool isQuitWord(std::string_view query);

// Has the prompt written, then reads the next line, its first `maxBytes`
// bytes.
using LineReader = std::function<ReadStatus(std::string& line, std::size_t maxBytes)>;

// The reader of a console on streams: writes `prompt` to `out`, flushes
// it unless the next line of `in` is buffered already (see
// util/descriptor_input.h), then reads a line from `in` by readQueryLine.
// kOutputFailed where `out` has failed, at this flush or before.
LineReader streamLineReader(std::istream& in, std::ostream& out, std::string_view prompt = kPrompt);

// Longest line read before a conversion of charset: enough for the
// kQueryBufferSize - 1 bytes that the converted line may give.
inline constexpr std::size_t kMaxUnconvertedBytes = 4 * kQueryBufferSize;

// The longest line read as text (--scan, and as a learner reads): a
// paragraph is one line. It is read whole up to this many bytes (as typed),
// and cut there; a reader of text may read less of it (see
// TextSplitter::mostTextBytes).
inline constexpr std::size_t kMostTextBytes = std::size_t{1} << 20;

// How long a query may be: kQueryBufferSize - 1 bytes, as the console cuts
// every line; or, where every query in Japanese is text, kMostTextBytes.
// Where text is read, a line is read whole up to `mostLine` bytes
// (kMostTextBytes), for the answerer to read whole where it reads it as
// text (Answerer::answerLine); `cut` is called for each line cut there (to
// say so).
struct QueryLength {
  std::size_t most = kQueryBufferSize - 1;
  std::size_t mostLine = kQueryBufferSize - 1;
  std::function<void()> cut;
};

// The query of a line typed in `console`'s charset: the line converted to
// EUC-JP, then cut as queryOfLine cuts (at `most` bytes).
std::string queryOfTypedLine(std::string_view line, Charset console,
                             std::size_t most = kQueryBufferSize - 1);

// Runs the console until a quit word, the end of input or a failure: lines
// read by `readLine` (of up to kMaxUnconvertedBytes, or a byte more than
// `length` allows a line), typed in `console`'s charset, each made the
// query of a typed line and, unless it is a quit word, answered by
// `answerer`, with the whole line where text is read.
ConsoleEnd runQueryConsole(const LineReader& readLine, Charset console, Answerer& answerer,
                           const QueryLength& length = {});

}  // namespace yomidex

#endif  // YOMIDEX_APP_QUERY_CONSOLE_H_
