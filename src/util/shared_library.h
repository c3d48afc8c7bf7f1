// A library of the system loaded while the program runs, for what yomidex
// does only where it is installed (MeCab under the text reader): loaded at
// the first need, by the name its package gives it, never linked, so that
// the program starts and answers without it. Where the platform loads no
// libraries so (Windows builds), none is ever found.

#ifndef YOMIDEX_UTIL_SHARED_LIBRARY_H_
#define YOMIDEX_UTIL_SHARED_LIBRARY_H_

#include <string>

namespace yomidex {

class SharedLibrary {
 public:
  // Loads the library `name` (a soname, "libmecab.so.2"); false, with the
  // loader's words in `why`, where it cannot. The library stays loaded for
  // the rest of the run.
  bool load(const std::string& name, std::string& why);

  // The function or object named `symbol`, or null where the library has
  // none (or none is loaded).
  void* find(const char* symbol) const;

  // `symbol` as the function type `Function`.
  template <typename Function>
  bool find(const char* symbol, Function& function) const {
    function = reinterpret_cast<Function>(find(symbol));
    return function != nullptr;
  }

 private:
  void* handle_ = nullptr;
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_SHARED_LIBRARY_H_
