#pragma once
// The commands of lorvanta-convert. Each runs to its end and returns the
// exit status; a problem that ends the run raises ConvertError, and every
// object it made is destroyed on the way to main.
#include <string>

#include "mapping/items_writer.h"

class ConsoleDialogs;
struct Options;

int RunConvert(const Options& options);
int RunCollect(const Options& options, ConsoleDialogs& dialogs);
int RunReport(const Options& options);
int RunCheckTable(const Options& options);
int RunExportTable(const Options& options);
int RunImportTable(const Options& options, ConsoleDialogs& dialogs);

// Everything written so far reaches standard output, else ConvertError.
void FlushOutput();

// Where a writer's lines go: message lines to standard output, problem
// lines to standard error after "lorvanta-convert: " and `problemPrefix`.
mapping::ItemsWriter::Sink StandardSink(const std::string& problemPrefix = "");
