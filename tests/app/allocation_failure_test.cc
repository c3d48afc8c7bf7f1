// What a run does where memory runs out while it answers: the answer fails
// with kNoMemory, and a run of queries given as arguments ends with status
// 2 (a failure), never 1 (a query that found nothing). The failure is
// injected by this test's own operator new: it fails the n-th large
// allocation, where n is counted by a run that does the same but for a small
// answer.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>

#include "app/driver.h"
#include "dictionary/dictionary.h"
#include "testing/dictionary_folder.h"
#include "testing/euc_jp.h"

namespace {

// Allocations of at least this many bytes are counted, and one may fail.
constexpr std::size_t kLarge = std::size_t{256} << 10;
std::atomic<std::size_t> largeAllocations{0};
std::atomic<std::size_t> failingAllocation{0};  // its number; 0 for none

}  // namespace

void* operator new(std::size_t size) {
  if (size >= kLarge) {
    std::size_t number = ++largeAllocations;
    if (number == failingAllocation) throw std::bad_alloc();
  }
  void* memory = std::malloc(size == 0 ? 1 : size);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace yomidex {
namespace {

// One entry under "ka" and 20000 under "ki": the answer to "*" is large,
// the answer to "ka" small.
std::string dictionaryText() {
  std::string text = test::euc("蚊 【か】 mosquito\n");
  for (int i = 0; i < 20000; ++i) text += test::euc("木 【き】 tree\n");
  return text;
}

TEST(AllocationFailure, FailsTheAnswerOnlyAndLaterQueriesAreAnswered) {
  test::DictionaryFolder folder(dictionaryText());
  std::unique_ptr<Dictionary> dictionary = folder.open({false, false, Charset::kEucJp, {}, {}, {}});
  ASSERT_NE(dictionary, nullptr);
  Answer answer;
  largeAllocations = 0;
  failingAllocation = 1;
  Status status = dictionary->answer("*", {HitDetail::kSenses}, answer);
  failingAllocation = 0;
  EXPECT_EQ(status.code(), Status::Code::kNoMemory);
  ASSERT_TRUE(dictionary->answer("ka", {}, answer).ok());
  EXPECT_EQ(answer.hits.size(), 1u);
  ASSERT_TRUE(dictionary->answer("*", {}, answer).ok());
  EXPECT_EQ(answer.hits.size(), 20001u);
}

TEST(AllocationFailure, QueriesGivenAsArgumentsEndWithStatusTwo) {
  test::DictionaryFolder folder(dictionaryText());
  auto run = [&](std::string_view query, std::string& out) {
    std::vector<std::string_view> arguments = {"--no-config", "--no-index-file", "-d",
                                               folder.path(), query};
    std::istringstream in;
    std::ostringstream written;
    std::ostringstream err;
    int status = runYomidex(arguments, in, written, err);
    out = written.str();
    return status;
  };
  std::string out;
  largeAllocations = 0;
  ASSERT_EQ(run("ka", out), kExitSuccess);
  std::size_t beforeTheAnswer = largeAllocations;
  largeAllocations = 0;
  failingAllocation = beforeTheAnswer + 1;
  int status = run("*", out);
  failingAllocation = 0;
  EXPECT_EQ(status, kExitQueriesFailed);
  EXPECT_EQ(out, "");
  largeAllocations = 0;
  EXPECT_EQ(run("*", out), kExitSuccess);  // the same run, with the memory it needs
}

}  // namespace
}  // namespace yomidex
