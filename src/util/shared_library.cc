/*
 * Keeps one dlopen handle, set by load() and searched by find(); the Windows versions always fail.
 */
#include "util/shared_library.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#endif

namespace yomidex {

#if defined(_WIN32)

bool SharedLibrary::load(const std::string&, std::string& why) {
  why = "not loaded on this platform";
  return false;
}

void* SharedLibrary::find(const char*) const { return nullptr; }

#else

bool SharedLibrary::load(const std::string& name, std::string& why) {
  // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
  // rather than a later call.
  handle_ = dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* error = dlerror();
    why = error != nullptr ? error : name + " cannot be loaded";
  }
  return handle_ != nullptr;
}

void* SharedLibrary::find(const char* symbol) const {
  return handle_ == nullptr ? nullptr : dlsym(handle_, symbol);
}

#endif

}  // namespace yomidex
