// The invariants of the query console that must hold for every input: checked
// by a fuzz target on arbitrary input and by an ordinary test on random
// input. The console runs as the program composes it: lines read from a
// stream, each made a query, classified, looked up in a dictionary opened
// from its compiled index file (damaged where only a query of `ta` reads
// it, so that the first such query is answered again from the text) and
// written by the plain answer writer. The check returns
// an empty string when the invariant holds, else a description of what
// broke.

#ifndef YOMIDEX_TESTING_CONSOLE_INVARIANTS_H_
#define YOMIDEX_TESTING_CONSOLE_INVARIANTS_H_

#include <string>
#include <string_view>

namespace yomidex::test {

// The console over a small fixed dictionary, fed `input`: one answer per
// query line, for that line's query (for a query of the exact kind, the
// entries filed under it, as a reference list gives them); it never reads
// past a quit word and ends at the end of input. Fed the same bytes from a
// stream whose read fails where they end: the same answers to the lines
// read whole, and an end as a failure.
std::string checkConsole(std::string_view input);

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_CONSOLE_INVARIANTS_H_
