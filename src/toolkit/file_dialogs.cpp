#include "toolkit/file_dialogs.h"

#include "common/dialogs.h"

namespace toolkit {

bool OpenDialog::Execute() {
  const auto chosen = Dialogs().ChooseFileToOpen();
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

bool SaveDialog::Execute() {
  const auto chosen = Dialogs().ChooseFileToSave(FileName);
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

bool SelectDirectoryDialog::Execute() {
  const auto chosen = Dialogs().ChooseFolder(FileName);
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

}  // namespace toolkit
