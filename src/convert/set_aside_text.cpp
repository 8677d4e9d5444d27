#include "convert/set_aside_text.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "convert/convert_error.h"

void SetAsideText::Fail(const char* what) {
  throw ConvertError(std::string(what) +
                     " the text waiting for the next letter: " + std::strerror(errno));
}

void SetAsideText::Append(std::string_view text) {
  if (text.empty()) return;
  if (!file_) {
    file_.reset(std::tmpfile());
    if (!file_) Fail("cannot make a temporary file for");
  }
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size())
    Fail("cannot set aside");
}

void SetAsideText::MoveTo(std::ostream& out) {
  if (!file_) return;
  if (std::fflush(file_.get()) != 0) Fail("cannot set aside");
  std::rewind(file_.get());
  char piece[1 << 16];
  while (const size_t read = std::fread(piece, 1, sizeof piece, file_.get()))
    out.write(piece, std::streamsize(read));
  if (std::ferror(file_.get())) Fail("cannot read back");
  file_.reset();
}
