#pragma once
// One run of lorvanta-convert on its command line, as its main makes it and
// as a test makes it in its own process. The caller has prepared the process
// (standard streams, locale, translation) and installed `context`, whose
// dialogs are `dialogs`.
//
// Parses the arguments, runs the command and returns the exit status: the
// command's own, 2 for arguments that make no run, and for a problem that
// ends the run 1 (2 for --check-table, whose 1 tells what it found). The
// problem is written to standard error as one line after "lorvanta-convert: ",
// once what the run wrote before it has gone to standard output.
struct AppContext;
class ConsoleDialogs;

int RunConverter(int argc, const char* const* argv, const AppContext& context,
                 ConsoleDialogs& dialogs);
