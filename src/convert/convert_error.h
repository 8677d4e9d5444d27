#pragma once
// A problem that ends a run of lorvanta-convert. It travels up to main,
// which shows it as one line, after every object on the way (the data
// module commits in its destructor) has been destroyed. Main exits with
// `status` for the arguments; a problem of a run gets its command's status
// for trouble (1, or 2 for --check-table).
#include <stdexcept>
#include <string>

class ConvertError : public std::runtime_error {
 public:
  explicit ConvertError(const std::string& message, int status = 1)
      : std::runtime_error(message), status_(status) {}
  int Status() const { return status_; }

 private:
  int status_;
};
