#pragma once
// The program's arguments as UTF-8. Windows hands main() its arguments in the
// ANSI code page, which cannot hold every file name; they are read again from
// the UTF-16 command line. Elsewhere they are taken as they are.
#include <string>
#include <vector>

namespace platform {

class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv);
  Utf8Arguments(const Utf8Arguments&) = delete;
  Utf8Arguments& operator=(const Utf8Arguments&) = delete;

  int Count() const { return static_cast<int>(values_.size()); }
  // Like main()'s argv, ending in a null pointer; valid while this object lives.
  char** Values() { return pointers_.data(); }

 private:
  std::vector<std::string> values_;
  std::vector<char*> pointers_;
};

}  // namespace platform
