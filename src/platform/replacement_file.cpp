#include "platform/replacement_file.h"

#include "platform/replace_steps.h"

namespace platform {
namespace {

namespace steps = replace_steps;

// The new file beside the target, until Commit() puts it in the target's place.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::string& target) : target_(target) {
    steps::Opened created = steps::CreateBeside(target);
    file_ = created.file;
    temp_ = std::move(created.path);
    failure_ = std::move(created.failure);
    created_ = failure_.empty();
  }
  ~ReplacementFile() {
    if (file_ != steps::kNoFile) steps::Close(file_);
    if (created_ && !committed_) steps::Remove(temp_);
  }
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  void Write(std::string_view bytes) {
    if (failure_.empty()) failure_ = steps::WriteAll(file_, bytes.data(), bytes.size());
  }
  const std::string& Failure() const { return failure_; }

  // Empty on success, else the reason of the failure.
  std::string Commit() {
    if (failure_.empty()) failure_ = steps::Flush(file_);
    if (file_ != steps::kNoFile) {
      const std::string closed = steps::Close(file_);
      if (failure_.empty()) failure_ = closed;
      file_ = steps::kNoFile;
    }
    if (failure_.empty()) failure_ = steps::MoveOver(temp_, target_);
    committed_ = failure_.empty();
    return failure_;
  }

 private:
  std::string target_;
  std::string temp_;
  std::string failure_;
  steps::NativeFile file_ = steps::kNoFile;
  bool created_ = false;
  bool committed_ = false;
};

FileResult Outcome(const std::string& failure) {
  return failure.empty() ? FileResult::Done() : FileResult::Failed(failure);
}

// Reads `from` in pieces into `out`; empty on success, else the reason.
std::string ReadInto(const std::string& from, ReplacementFile& out) {
  const steps::Opened in = steps::OpenToRead(from);
  if (!in.failure.empty()) return in.failure;
  std::string failure;
  char buffer[1 << 16];
  while (out.Failure().empty()) {
    const std::size_t read = steps::ReadSome(in.file, buffer, sizeof buffer, failure);
    if (read == 0) break;
    out.Write(std::string_view(buffer, read));
  }
  steps::Close(in.file);
  return failure;
}

}  // namespace

FileResult ReplaceContent(const std::string& path, std::string_view bytes) {
  ReplacementFile out(path);
  out.Write(bytes);
  return Outcome(out.Commit());
}

FileResult CopyOver(const std::string& from, const std::string& to) {
  ReplacementFile out(to);
  if (const std::string failure = ReadInto(from, out); !failure.empty())
    return FileResult::Failed(failure);
  return Outcome(out.Commit());
}

}  // namespace platform
