// Work split into parts that run at the same time, one thread each, on as
// many cores as there are. Every part writes only what is its own, so the
// result never depends on how the parts were scheduled; where no thread can be
// started, the parts run one after the other on the calling thread.

#ifndef YOMIDEX_UTIL_PARALLEL_H_
#define YOMIDEX_UTIL_PARALLEL_H_

#include <cstddef>
#include <exception>
#include <functional>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace yomidex {

// Parts at most, however many cores there are. Measured on converted edict,
// a start from the text spends about three quarters of its time in work
// that does not split (starting the process, reading the file, joining and
// merging the parts, filing the entries), and each doubling of the parts
// halves only the rest. From one part to two the start gains about 15%;
// from eight to sixteen it would gain about 2%, while every part costs a
// thread and hash tables of its own.
inline constexpr std::size_t kMaxParts = 8;

// How many parts to split `items` units of work into: one for every
// `itemsPerPart`, at most one per core and `maxParts`; at least one.
inline std::size_t partCountFor(std::size_t items, std::size_t itemsPerPart,
                                std::size_t maxParts = kMaxParts) {
  std::size_t cores = std::thread::hardware_concurrency();
  std::size_t parts = items / itemsPerPart + 1;
  if (parts > cores) parts = cores;
  if (parts > maxParts) parts = maxParts;
  return parts == 0 ? 1 : parts;
}

// Where part `part` of `parts` begins among `count` items split evenly;
// partStart(count, parts, parts) is `count`, the end of the last part.
inline std::size_t partStart(std::size_t count, std::size_t part, std::size_t parts) {
  return count * part / parts;
}

// Where `parts` runs of whole lines of `text`, of about equal size, begin,
// then its end: part p is [starts[p], starts[p + 1]). Each part but the
// first begins after the line feed at or after its even share's start.
inline std::vector<std::size_t> partsOfLines(std::string_view text, std::size_t parts) {
  std::vector<std::size_t> starts;
  for (std::size_t p = 0; p < parts; ++p) {
    std::size_t start = partStart(text.size(), p, parts);
    if (p > 0) {
      std::size_t newline = text.find('\n', start - 1);
      start = newline == std::string_view::npos ? text.size() : newline + 1;
      if (start < starts.back()) start = starts.back();
    }
    starts.push_back(start);
  }
  starts.push_back(text.size());
  return starts;
}

// Whether parts (and work beside the caller) run on threads of their own:
// not where
// YOMIDEX_PARTS_IN_SEQUENCE is defined, as in the fuzz targets' build, whose
// inputs are small and many, and where starting a thread costs more than
// any part (the same parts are made and joined, one after another).
#ifdef YOMIDEX_PARTS_IN_SEQUENCE
inline constexpr bool kPartsOnThreads = false;
#else
inline constexpr bool kPartsOnThreads = true;
#endif

// Calls part(0) ... part(parts - 1), at the same time where threads can be
// started, and returns when all have ended. An exception thrown by a part is
// thrown again here, once all have ended.
inline void runParts(std::size_t parts, const std::function<void(std::size_t)>& part) {
  std::vector<std::exception_ptr> failures(parts);
  auto guarded = [&](std::size_t p) {
    try {
      part(p);
    } catch (...) {
      failures[p] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  threads.reserve(parts);
  std::size_t p = 1;
  for (; kPartsOnThreads && p < parts; ++p) {
    try {
      threads.emplace_back(guarded, p);
    } catch (const std::system_error&) {
      break;  // no more threads: the rest run here
    }
  }
  guarded(0);
  for (std::size_t rest = p; rest < parts; ++rest) guarded(rest);
  for (std::thread& thread : threads) thread.join();
  for (const std::exception_ptr& failure : failures) {
    if (failure) std::rethrow_exception(failure);
  }
}

// Work done beside the caller, on a thread of its own where one can be
// started and parts run on threads (else at once, here); waited for by
// wait() or at the end of its scope.
class Beside {
 public:
  template <typename Work>
  explicit Beside(Work work) {
    if (!kPartsOnThreads) {
      work();
      return;
    }
    try {
      thread_ = std::thread(work);
    } catch (const std::system_error&) {
      work();
    }
  }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;
  ~Beside() { wait(); }

  void wait() {
    if (thread_.joinable()) thread_.join();
  }

 private:
  std::thread thread_;
};

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_PARALLEL_H_
