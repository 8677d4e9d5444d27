#pragma once
// The commands of lorvanta-convert. Each runs to its end in the run's
// context that main hands it (the commands that write also get its dialogs
// as the console they are) and returns the exit status; a problem that ends
// the run raises ConvertError, and every object it made is destroyed on the
// way to main.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "convert/convert_error.h"
#include "data/stored_rules.h"
#include "mapping/items_writer.h"
#include "mapping/rules_file.h"
#include "mapping/scheme.h"

class ConsoleDialogs;
class ItemsStore;
struct AppContext;
struct Options;

int RunConvert(const Options& options, const AppContext& context);
int RunCollect(const Options& options, const AppContext& context, ConsoleDialogs& dialogs);
int RunReport(const Options& options, const AppContext& context);
int RunCheckTable(const Options& options, const AppContext& context);
int RunExportTable(const Options& options, const AppContext& context);
int RunImportTable(const Options& options, const AppContext& context, ConsoleDialogs& dialogs);
int RunFill(const Options& options, const AppContext& context, ConsoleDialogs& dialogs);
int RunRules(const Options& options, const AppContext& context, ConsoleDialogs& dialogs);
int RunExplain(const Options& options, const AppContext& context);

// The folder of the shipped schemes and their rules, beside the programs.
std::string SchemeDir(const AppContext& context);

using mapping::RulesToStore;
// mapping::ReadRulesToStore; raises ConvertError with a line for each line
// that cannot be read.
RulesToStore ReadRulesFile(const std::string& path, const std::string& source);
// The rules beside the scheme --fill names (mapping::RulesOfScheme); nullopt
// when it has none.
std::optional<RulesToStore> RulesOfScheme(const std::string& schemeArgument,
                                          const AppContext& context);
// Stores them in place of the table's and says so on a line of its own; a
// scheme without rules leaves the table's as they are, and its fill says
// what it always said.
void StoreSchemeRules(ItemsStore& store, const std::optional<RulesToStore>& rules);
// Each of the error's lines, for main to print after "lorvanta-convert: ".
ConvertError RulesRefused(const mapping::RulesError& error);

// The scheme --fill names (a shipped scheme's name or a path); raises
// ConvertError when it cannot be read or is malformed.
mapping::Scheme LoadScheme(const std::string& argument, const AppContext& context);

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
