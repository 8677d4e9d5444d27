#pragma once
// The outcome of a file operation: success, or the operating system's reason
// for the failure.
#include <string>

namespace platform {

class FileResult {
 public:
  static FileResult Done() { return FileResult(); }
  static FileResult Failed(std::string reason) { return FileResult(std::move(reason)); }
  explicit operator bool() const { return failed_ == false; }
  // Why it failed; empty on success.
  const std::string& Reason() const { return reason_; }

 private:
  FileResult() = default;
  explicit FileResult(std::string reason) : reason_(std::move(reason)), failed_(true) {}
  std::string reason_;
  bool failed_ = false;
};

}  // namespace platform
