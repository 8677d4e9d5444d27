#include "toolkit/file_dialogs.h"

#include <QDir>
#include <QFileInfo>

#include "common/ZL_Global.h"
#include "common/dialogs.h"
#include "common/hv_inifile.h"
#include "toolkit/guard.h"
#include "toolkit/qt_text.h"

namespace toolkit {
namespace {

std::string FolderKey(const std::string& kind) {
  return "FileDialogFolder_" + kind;
}

// Empty when none was remembered, or no settings folder is known.
std::string LastFolder(const std::string& kind) {
  if (gPathToIniDir.empty()) return {};
  return THVIniClass(gPathToIniDir, INIFILE).ReadIniString(FolderKey(kind), "");
}

void RememberFolderOf(const std::string& kind, const std::string& chosenFile) {
  if (gPathToIniDir.empty()) return;
  const std::string folder =
      FromQt(QDir::toNativeSeparators(QFileInfo(ToQt(chosenFile)).absolutePath()));
  RunGuarded([&] { THVIniClass(gPathToIniDir, INIFILE).WriteIniString(FolderKey(kind), folder); });
}

// The proposed name in the folder last used, when there is one.
std::string Proposed(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return FromQt(
      QDir::toNativeSeparators(QDir(ToQt(folder)).filePath(QFileInfo(ToQt(name)).fileName())));
}

}  // namespace

bool OpenDialog::Execute() {
  const auto chosen = Dialogs().ChooseFileToOpen(LastFolder(kind_));
  if (!chosen) return false;
  FileName = *chosen;
  RememberFolderOf(kind_, FileName);
  return true;
}

bool SaveDialog::Execute() {
  const auto chosen = Dialogs().ChooseFileToSave(Proposed(LastFolder(kind_), FileName));
  if (!chosen) return false;
  FileName = *chosen;
  RememberFolderOf(kind_, FileName);
  return true;
}

bool SelectDirectoryDialog::Execute() {
  const auto chosen = Dialogs().ChooseFolder(FileName);
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

}  // namespace toolkit
