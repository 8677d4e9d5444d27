#pragma once
// The commands of lorvanta-convert. Each runs to its end and returns the
// exit status; a problem that ends the run raises ConvertError, and every
// object it made is destroyed on the way to main.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "mapping/items_writer.h"
#include "mapping/scheme.h"

class ConsoleDialogs;
struct Options;

int RunConvert(const Options& options);
int RunCollect(const Options& options, ConsoleDialogs& dialogs);
int RunReport(const Options& options);
int RunCheckTable(const Options& options);
int RunExportTable(const Options& options);
int RunImportTable(const Options& options, ConsoleDialogs& dialogs);
int RunFill(const Options& options, ConsoleDialogs& dialogs);

// The scheme --fill names (a shipped scheme's name or a path); raises
// ConvertError when it cannot be read or is malformed.
mapping::Scheme LoadScheme(const std::string& argument);

// The collector of --collect --fill: a new sign goes in with the scheme's
// rendering; a sign the scheme cannot compose goes in with "%", after a line
// that says why.
class SchemeCollector {
 public:
  SchemeCollector(mapping::Scheme scheme, mapping::ItemsWriter& writer)
      : scheme_(std::move(scheme)), writer_(writer) {}
  void Collect(std::string_view sign);
  std::uint64_t NotComposed() const { return notComposed_; }

 private:
  mapping::Scheme scheme_;
  mapping::ItemsWriter& writer_;
  std::uint64_t notComposed_ = 0;
};

// Everything written so far reaches standard output, else ConvertError.
void FlushOutput();

// Where a writer's lines go: message lines to standard output, problem
// lines to standard error after "lorvanta-convert: " and `problemPrefix`.
mapping::ItemsWriter::Sink StandardSink(const std::string& problemPrefix = "");
