// Control characters of EUC-JP text shown as text, for text that is written
// to a terminal: bytes of a dictionary could otherwise drive it, moving the
// cursor, clearing the screen, setting the window's title or the clipboard
// (ESC sequences, a C1 CSI), ringing the bell or overwriting a line (CR).
//
// A C0 control but tab is shown in caret notation (ESC as ^[, BEL ^G, CR
// ^M), DEL as ^?, and a byte 0x80-0x9F that begins no EUC-JP character (a C1
// control, once converted) as \x and its two hex digits (\x9b). All other
// bytes are kept as they are.

#ifndef YOMIDEX_UTIL_CONTROL_CHARACTERS_H_
#define YOMIDEX_UTIL_CONTROL_CHARACTERS_H_

#include <string>
#include <string_view>

#include "util/charset.h"

namespace yomidex {

// Whether `text` (EUC-JP) holds a control character shown otherwise.
bool holdsControlCharacters(std::string_view text);

// Appends `text` (EUC-JP) to `out` with its control characters shown.
void appendShowingControls(std::string_view text, std::string& out);

// The same for `text` in `charset`: in UTF-8 a C1 control is the two bytes
// 0xC2 0x80-0x9F, shown as \x and its code point's two digits; in
// Shift_JIS, whose bytes 0x80-0x9F begin characters, only C0 and DEL are
// controls. What names a file, or quotes a line of one, in a message to a
// person is shown so.
void appendShowingControls(std::string_view text, Charset charset, std::string& out);

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_CONTROL_CHARACTERS_H_
