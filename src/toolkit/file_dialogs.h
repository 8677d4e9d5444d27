#pragma once
// Dialog components of a window: each keeps its file name between uses, as
// a dialog object on a window does; showing goes through the dialogs
// interface. A file dialog opens in the folder last chosen for its kind of
// file (such as "Table"), remembered in the geometry file while a settings
// folder is known; a failed write of it is reported and the choice stands.
#include <optional>
#include <string>
#include <utility>

namespace toolkit {

class OpenDialog {
 public:
  explicit OpenDialog(std::string kind) : kind_(std::move(kind)) {}
  std::string FileName;
  // True when the user chose a file; FileName then holds it.
  bool Execute();

 private:
  std::string kind_;
};

class SaveDialog {
 public:
  SaveDialog(std::string kind, std::string proposedName)
      : FileName(std::move(proposedName)), kind_(std::move(kind)) {}
  // The name proposed, and the file chosen afterwards.
  std::string FileName;
  bool Execute();

 private:
  std::string kind_;
};

class SelectDirectoryDialog {
 public:
  // The folder or file the dialog opens at; the chosen folder afterwards.
  std::string FileName;
  bool Execute();
};

}  // namespace toolkit
