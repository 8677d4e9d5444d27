#include "common/app_context.h"

#include "platform/environment.h"

AppPaths& ProcessPaths() {
  static AppPaths paths;
  return paths;
}

AppContext ProgramContext(UserDialogs& dialogs, platform::FileSystem& files) {
  AppPaths& paths = ProcessPaths();
  paths.exeDir = platform::ExecutableDir();
  return AppContext{.paths = paths, .files = files, .dialogs = dialogs};
}
