// A file descriptor's bytes (standard input's) as a stream buffer, read in
// large blocks, that can tell whether the next whole line has been read
// already: a reader then takes it without a system call, and a program that
// answers lines need not flush what it wrote before it reads that line.
//
// A read that fails (other than by an interrupt) throws
// std::ios_base::failure, as the standard library's file buffer does; the
// end of the input is the end of the stream.

#ifndef YOMIDEX_UTIL_DESCRIPTOR_INPUT_H_
#define YOMIDEX_UTIL_DESCRIPTOR_INPUT_H_

#include <cstddef>
#include <istream>
#include <memory>
#include <streambuf>

namespace yomidex {

class DescriptorInput : public std::streambuf {
 public:
  // Reads the open descriptor `descriptor`, which stays open.
  explicit DescriptorInput(int descriptor);

  // Whether the bytes read and not yet taken hold a line feed.
  bool holdsLine() const;

  // The most bytes one read asks for.
  static constexpr std::size_t kBlockBytes = 65536;

 protected:
  int_type underflow() override;
  std::streamsize showmanyc() override { return egptr() - gptr(); }

 private:
  int descriptor_;
  // Not cleared: a read touches only the pages it fills.
  std::unique_ptr<char[]> block_;
};

// Whether the next line of `in` can be read without waiting: its buffer is
// a DescriptorInput that holds it. Of any other buffer that is not known:
// false.
bool nextLineIsBuffered(std::istream& in);

}  // namespace yomidex

#endif  // YOMIDEX_UTIL_DESCRIPTOR_INPUT_H_
