#pragma once
#include <cstdio>
#include <string_view>

namespace platform {
// Writes one line to the standard output and flushes it.
void WriteLine(std::string_view line);

// Makes standard input and output carry bytes unchanged. Windows would
// otherwise write "\n" as "\r\n" and stop reading at the first Ctrl-Z; there
// a console also shows the UTF-8 output as UTF-8. Nothing to do elsewhere.
void UseBinaryStandardStreams();

// Gives the standard descriptors 0, 1 and 2 that the process was started
// without a stand-in, before anything is opened: else the first file opened
// takes such a number and is read as standard input or overwritten as
// standard output. A stand-in fails every read and write with EBADF, as the
// closed descriptor would have. Call first thing in main; nothing to do on
// Windows.
void OpenClosedStandardStreams();

// Makes a write past the file-size limit (ulimit -f) fail as on a full
// disk, so that the program reports it, instead of being ended on the spot
// by SIGXFSZ with nothing said. Call first thing in main; nothing to do on
// Windows.
void FailWritesPastFileSizeLimit();

// Whether `file`, opened by a name such as /dev/stdin, is the stand-in for a
// standard input the process was started without.
bool IsClosedStandardInput(std::FILE* file);
}  // namespace platform
