#include "platform/console.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

namespace platform {
#ifndef _WIN32
namespace {
bool gInputWasClosed = false;

bool IsClosed(int fd) {
  return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// Standard input stands in as the write end of a pipe: reading it fails,
// and, unlike /dev/null, no name but the descriptor's own leads to it.
void StandInForInput() {
  int ends[2];
  if (pipe(ends) != 0) return;
  dup2(ends[1], STDIN_FILENO);
  for (int end : ends)
    if (end != STDIN_FILENO) close(end);
}
}  // namespace
#endif

void WriteLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void UseBinaryStandardStreams() {
#ifdef _WIN32
  for (std::FILE* stream : {stdin, stdout, stderr}) _setmode(_fileno(stream), _O_BINARY);
  SetConsoleOutputCP(CP_UTF8);
#endif
}

void OpenClosedStandardStreams() {
#ifndef _WIN32
  gInputWasClosed = IsClosed(STDIN_FILENO);
  if (gInputWasClosed) StandInForInput();
  for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    if (!IsClosed(fd)) continue;
    const int standIn = open("/dev/null", O_RDONLY);  // the lowest free number: `fd`
    if (standIn > fd) {
      dup2(standIn, fd);
      close(standIn);
    }
  }
#endif
}

void FailWritesPastFileSizeLimit() {
#ifndef _WIN32
  std::signal(SIGXFSZ, SIG_IGN);
#endif
}

bool IsClosedStandardInput(std::FILE* file) {
#ifdef _WIN32
  (void)file;
  return false;
#else
  struct stat opened {
  }, standIn{};
  return gInputWasClosed && fstat(fileno(file), &opened) == 0 &&
         fstat(STDIN_FILENO, &standIn) == 0 && opened.st_dev == standIn.st_dev &&
         opened.st_ino == standIn.st_ino;
#endif
}
}  // namespace platform
