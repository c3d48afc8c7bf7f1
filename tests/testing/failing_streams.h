// Stream buffers that fail part-way, as a file stream's buffer does on a
// closed descriptor or a full disk: for tests of what the console does when
// its input or output fails.

#ifndef YOMIDEX_TESTING_FAILING_STREAMS_H_
#define YOMIDEX_TESTING_FAILING_STREAMS_H_

#include <cstddef>
#include <ios>
#include <streambuf>
#include <string>

namespace yomidex::test {

// Gives `bytes`, then fails: the next read throws std::ios_base::failure,
// as the standard library's file buffer does when its read fails.
class FailingInput : public std::streambuf {
 public:
  explicit FailingInput(std::string bytes) : bytes_(std::move(bytes)) {
    setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
  }

 protected:
  int_type underflow() override { throw std::ios_base::failure("read failed"); }

 private:
  std::string bytes_;
};

// Takes the first `room` bytes written, then fails every write.
class FailingOutput : public std::streambuf {
 public:
  explicit FailingOutput(std::size_t room) : room_(room) {}
  const std::string& written() const { return written_; }

 protected:
  int_type overflow(int_type c) override {
    if (written_.size() >= room_) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) written_.push_back(static_cast<char>(c));
    return traits_type::not_eof(c);
  }

 private:
  std::size_t room_;
  std::string written_;
};

}  // namespace yomidex::test

#endif  // YOMIDEX_TESTING_FAILING_STREAMS_H_
