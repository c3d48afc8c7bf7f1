// Line editing at a terminal. Where the program is built with libedit,
// both standard input and standard output are terminals and terminfo
// describes the terminal (see terminal.h), each query is read through
// libedit's line editor: cursor keys, the usual editing keys and a
// history of this session's queries (Up recalls the previous one). The editor
// writes the prompt and echoes what is typed; apart from that echo and its
// redrawing the console writes what it writes when reading from a pipe.
//
// The history starts with the queries of earlier runs (history.h). A query
// is added unless it is empty, a quit word, or equal to the query added
// last. Tab completes nothing and types nothing. Ctrl-D on an
// empty line ends the input, and the line. libedit reads its own settings,
// key bindings among them, from ~/.editrc (the file EDITRC names, or
// .editrc in HOME) when the editor starts.

#ifndef YOMIDEX_APP_LINE_EDITOR_H_
#define YOMIDEX_APP_LINE_EDITOR_H_

#include <string>
#include <vector>

#include "app/query_console.h"

namespace yomidex {

// Whether the program was built with line editing.
bool lineEditingBuiltIn();

// Whether the line editor's library (libedit) can be loaded, and is: it is
// loaded at the first call, never by a program that does not ask.
bool lineEditorLoads();

// Has the editor write the prompt and reads one line with editing: its first
// `maxBytes` bytes (a line holds no NUL). kEndOfInput at the end of input
// (Ctrl-D on an empty line), kInputFailed when the terminal cannot be read
// (hung up, closed). Only where lineEditorLoads().
ReadStatus readEditedLine(std::string& line, std::size_t maxBytes);

// Adds `queries`, oldest first, to the editor's history: what Up recalls
// before this run's queries. Only where lineEditorLoads().
void recallInEditor(const std::vector<std::string>& queries);

}  // namespace yomidex

#endif  // YOMIDEX_APP_LINE_EDITOR_H_
