#pragma once
// A context of a test's own, handed to what the test makes (a data module,
// start-up, a command) instead of swapping the process-wide file system and
// dialogs: paths of its own, the programs' folder beside the test executable
// until the test sets another, `files` (the real file system unless given),
// `dialogs` and the wall clock.
#include <functional>
#include <utility>

#include "common/app_context.h"
#include "platform/environment.h"

class TestContext {
 public:
  explicit TestContext(UserDialogs& dialogs, platform::FileSystem& files = platform::RealFiles())
      : context_{.paths = paths, .files = files, .dialogs = dialogs} {
    paths.exeDir = platform::ExecutableDir();
  }
  TestContext(const TestContext&) = delete;
  TestContext& operator=(const TestContext&) = delete;

  operator const AppContext&() const { return context_; }
  // The clock the context's keys are stamped from, in place of the wall clock.
  void SetClock(std::function<platform::LocalDateTime()> clock) {
    context_.clock = std::move(clock);
  }

  AppPaths paths;

 private:
  AppContext context_;
};
