#pragma once
// Text that has to wait before it is written, kept in a temporary file
// rather than in memory: the skip characters after a sign wait for the sign
// to end, and in a text without letters that is the end of the text. The
// file goes away once its text is written, and at the latest with the object.
// A temporary file that cannot be made, written or read raises ConvertError.
#include <cstdio>
#include <memory>
#include <ostream>
#include <string_view>

class SetAsideText {
 public:
  bool empty() const { return !file_; }
  void Append(std::string_view text);
  // Writes all of it to `out`, in order, and forgets it.
  void MoveTo(std::ostream& out);

 private:
  [[noreturn]] static void Fail(const char* what);
  struct Close {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, Close> file_;
};
