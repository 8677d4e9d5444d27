#pragma once
// Dialog components of a window: each keeps its file name between uses, as
// a dialog object on a window does; showing goes through the dialogs interface.
#include <optional>
#include <string>

namespace toolkit {

class OpenDialog {
 public:
  std::string FileName;
  // True when the user chose a file; FileName then holds it.
  bool Execute();
};

class SaveDialog {
 public:
  // The name proposed, and the file chosen afterwards.
  std::string FileName;
  bool Execute();
};

class SelectDirectoryDialog {
 public:
  // The folder or file the dialog opens at; the chosen folder afterwards.
  std::string FileName;
  bool Execute();
};

}  // namespace toolkit
