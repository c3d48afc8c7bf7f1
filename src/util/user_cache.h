// The user's folders of a program: its cache, where it keeps files that make
// it faster and that it can make again, and (below) its settings folder. The
// cache is $XDG_CACHE_HOME/<program>, else $HOME/.cache/<program> (an
// environment variable that is not an absolute path counts as unset); on
// Windows %LOCALAPPDATA%\<program>.
//
// The cache is the user's alone. It is made private (0700, with any
// missing folder above it), and written only where it belongs to the user
// running the program: run as another user with this user's HOME (through
// sudo, say), the program writes nothing there, rather than leave a folder
// or a file in this user's cache that this user cannot remove.

#ifndef YOMIDEX_UTIL_USER_CACHE_H_
#define YOMIDEX_UTIL_USER_CACHE_H_

#include <string>
#include <string_view>

#include "util/status.h"

namespace yomidex {

// The cache folder of `program`, as the environment names it; empty where
// it names none.
std::string userCacheFolder(std::string_view program);

// Likewise the folder of its settings: $XDG_CONFIG_HOME/<program>, else
// $HOME/.config/<program>; on Windows %APPDATA%\<program>.
std::string userConfigFolder(std::string_view program);

// Likewise the folder of its state kept from run to run (a history):
// $XDG_STATE_HOME/<program>, else $HOME/.local/state/<program>; on Windows
// %LOCALAPPDATA%\<program>.
std::string userStateFolder(std::string_view program);

// Makes `folder` ready to be written: made private where it is missing,
// with the missing folders above it, where the nearest folder above that
// exists belongs to this user or to the administrator (root); made private
// (0700) where it is this user's but others may enter it. kUnusable, and
// nothing made, where `folder` or that folder belongs to another user,
// `folder` is no folder or cannot be made private, or it is a link that
// another made or that leads to no private folder of this user's;
// kCannotOpen where it cannot be made.
Status makePrivateFolder(const std::string& folder);

// The absolute path of the file named `path`, every link resolved; where
// that cannot be found (the file is gone), its absolute path as named.
std::string resolvedPathOf(const std::string& path);

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_USER_CACHE_H_
