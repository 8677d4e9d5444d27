#include "convert/set_aside_text.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "convert/convert_error.h"
#include "platform/program_text.h"

void SetAsideText::Fail(const char* what) {
  const std::string reason = std::strerror(errno);
  throw ConvertError(Formatted(Translated("convert", what), {reason}));
}

void SetAsideText::Append(std::string_view text) {
  if (text.empty()) return;
  if (!file_) {
    file_.reset(std::tmpfile());
    if (!file_)
      Fail(LV_TEXT("convert",
                   "cannot make a temporary file for the text waiting for the next letter: %1"));
  }
  if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size())
    Fail(LV_TEXT("convert", "cannot set aside the text waiting for the next letter: %1"));
}

void SetAsideText::MoveTo(std::ostream& out) {
  if (!file_) return;
  if (std::fflush(file_.get()) != 0)
    Fail(LV_TEXT("convert", "cannot set aside the text waiting for the next letter: %1"));
  std::rewind(file_.get());
  char piece[1 << 16];
  while (const size_t read = std::fread(piece, 1, sizeof piece, file_.get()))
    out.write(piece, std::streamsize(read));
  if (std::ferror(file_.get()))
    Fail(LV_TEXT("convert", "cannot read back the text waiting for the next letter: %1"));
  file_.reset();
}
