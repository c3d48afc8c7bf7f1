#include "util/user_cache.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace yomidex {
namespace {

namespace fs = std::filesystem;

// The value of the environment variable `name` where it is an absolute
// path; empty otherwise.
std::string absolutePathIn(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || !fs::path(value).is_absolute()) return "";
  return value;
}

// The folder of `program` in `base`; empty where `base` is.
std::string folderIn(const std::string& base, std::string_view program) {
  return base.empty() ? "" : (fs::path(base) / program).string();
}

#if !defined(_WIN32)
// The folder that the XDG variable `variable` names, else `inHome` in HOME;
// empty where neither is named.
std::string xdgBase(const char* variable, const char* inHome) {
  std::string base = absolutePathIn(variable);
  if (!base.empty()) return base;
  std::string home = absolutePathIn("HOME");
  return home.empty() ? "" : (fs::path(home) / inHome).string();
}
#endif

#if !defined(_WIN32)
// Makes the folder `folder`, whose own status (not its link's target's) is
// `info`, private where it is the user's: a folder others may enter or
// write is made 0700; a link is followed only where the user made it and it
// leads to a private folder of the user's (a link in a shared place could
// lead anywhere the user may write).
Status madePrivate(const std::string& folder, struct stat info) {
  auto unusable = [&](const std::string& why) {
    return Status(Status::Code::kUnusable, folder + " " + why);
  };
  if (S_ISLNK(info.st_mode)) {
    if (info.st_uid != geteuid() || stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != geteuid() || (info.st_mode & 077) != 0) {
      return unusable("is a link that leads to no private folder of the user's");
    }
    return Status();
  }
  if (!S_ISDIR(info.st_mode)) return unusable("is no folder");
  if (info.st_uid != geteuid()) return unusable("belongs to another user");
  if ((info.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0) {
    return unusable("cannot be made private: others may enter it");
  }
  return Status();
}
#endif

}  // namespace

std::string userCacheFolder(std::string_view program) {
#if defined(_WIN32)
  return folderIn(absolutePathIn("LOCALAPPDATA"), program);
#else
  return folderIn(xdgBase("XDG_CACHE_HOME", ".cache"), program);
#endif
}

std::string userConfigFolder(std::string_view program) {
#if defined(_WIN32)
  return folderIn(absolutePathIn("APPDATA"), program);
#else
  return folderIn(xdgBase("XDG_CONFIG_HOME", ".config"), program);
#endif
}

std::string userStateFolder(std::string_view program) {
#if defined(_WIN32)
  return folderIn(absolutePathIn("LOCALAPPDATA"), program);
#else
  return folderIn(xdgBase("XDG_STATE_HOME", ".local/state"), program);
#endif
}

#if defined(_WIN32)

// The folders under %LOCALAPPDATA% are the user's own.
Status makePrivateFolder(const std::string& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (!fs::is_directory(folder, error)) {
    return Status(Status::Code::kCannotOpen, "cannot make the folder " + folder);
  }
  return Status();
}

#else

Status makePrivateFolder(const std::string& folder) {
  auto anotherUsers = [&](const std::string& which) {
    return Status(Status::Code::kUnusable, which + " belongs to another user");
  };
  struct stat info;
  if (lstat(folder.c_str(), &info) == 0) return madePrivate(folder, info);
  // The missing folders, from the innermost out, up to one that exists.
  std::vector<fs::path> missing;
  fs::path at = fs::path(folder).lexically_normal();
  if (!at.has_filename()) at = at.parent_path();  // "a/b/" names b
  while (stat(at.c_str(), &info) != 0) {
    if (errno != ENOENT || at == at.parent_path()) {
      return Status::ofError(Status::Code::kCannotOpen, "cannot make the folder " + folder, errno);
    }
    missing.push_back(at);
    at = at.parent_path();
  }
  if (info.st_uid != geteuid() && info.st_uid != 0) return anotherUsers(at.string());
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (mkdir(it->c_str(), 0700) != 0 && errno != EEXIST) {
      return Status::ofError(Status::Code::kCannotOpen, "cannot make the folder " + folder, errno);
    }
  }
  // Made now, by this user, unless another made it first.
  if (stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
    return anotherUsers(folder);
  }
  return Status();
}

#endif

std::string resolvedPathOf(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::canonical(path, error);
  if (error) resolved = fs::absolute(path, error).lexically_normal();
  return resolved.string();
}

}  // namespace yomidex
