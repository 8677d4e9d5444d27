#pragma once
// The one exception type of the program. Its text is what the user is shown;
// its kind names the sort of failure for the few places that print it.
#include <stdexcept>
#include <string>

class AppError : public std::runtime_error {
 public:
  explicit AppError(const std::string& message, std::string kind = "AppError")
      : std::runtime_error(message), kind_(std::move(kind)) {}
  const std::string& Kind() const noexcept { return kind_; }

 private:
  std::string kind_;
};
