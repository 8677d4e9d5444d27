// The commands that read Hebrew text: convert, collect and the report.
#include <iostream>

#include "app/items_sign_table.h"
#include "common/dialogs.h"
#include "common/text_codec.h"
#include "convert/commands.h"
#include "convert/database_access.h"
#include "convert/input_blocks.h"
#include "convert/options.h"
#include "convert/output_buffer.h"
#include "convert/set_aside_text.h"
#include "data/datamodule.h"
#include "engine/sign_walk.h"
#include "mapping/coverage_report.h"
#include "mapping/equivalent_sign_table.h"
#include "mapping/sign_map.h"

namespace {

mapping::SignMap LoadTable(const std::string& path) {
  return ReadDatabase(path, [](sqlite::Database& db) { return mapping::LoadSignMap(db); });
}

void Write(OutputBuffer& out) {
  const std::string_view text = out.Text();
  std::cout.write(text.data(), std::streamsize(text.size()));
  out.Clear();
  if (!std::cout) FlushOutput();
}

// Renders each sign from the map, straight from and to UTF-8 bytes. Skip
// characters beyond what memory holds wait in a temporary file.
struct RenderSink {
  static constexpr bool kKeepsSkips = true;
  const mapping::SignMap& table;
  bool equivalent;
  OutputBuffer out{};
  SetAsideText setAside{};
  void Sign(std::string_view sign) {
    const int row = table.Find(sign, equivalent);
    out.Put(row == mapping::SignMap::kNone ? "#" : table.Output(row));
  }
  void Skip(std::string_view skips) {
    if (!setAside.empty()) {
      Write(out);
      setAside.MoveTo(std::cout);
    }
    out.Put(skips);
  }
  static size_t SkipsHeldInMemory() { return size_t(1) << 20; }
  void SetAsideSkips(std::string_view skips) { setAside.Append(skips); }
  size_t LongestMatchingSign() const { return table.LongestMatch(equivalent); }
};

// Collects each sign through the data module, straight from the UTF-8 bytes.
struct CollectSink {
  static constexpr bool kKeepsSkips = false;
  TItemsSignTable& table;
  void Sign(std::string_view sign) { table.CollectSign(sign); }
};

// One collect run over an input, through `table`, on its UTF-8 or on its UTF-16.
template <class Walk>
void CollectInput(InputBlocks& input, Walk& walk) {
  std::cout << "Bezig met Invoeren....\n";
  for (auto block = input.Next(); !block.empty(); block = input.Next()) walk.Feed(block);
  walk.Finish();
  std::cout << "Invoeren afgerond\n";
}

// engine::Run fed with UTF-8 blocks, for a table that takes UTF-16 signs.
struct Utf16Run {
  engine::Run run;
  void Feed(std::string_view block) { run.Feed(Utf8ToUtf16(block)); }
  void Finish() { run.Finish(); }
};

}  // namespace

void FlushOutput() {
  std::cout.flush();
  if (!std::cout) throw ConvertError("cannot write the output");
}

int RunConvert(const Options& options) {
  Inputs inputs(options.files);
  const mapping::SignMap table = LoadTable(DatabasePath(options));
  inputs.ForEach([&](InputBlocks& input) {
    RenderSink sink{table, options.equivalent};
    engine::SignWalk<engine::Utf8Units, RenderSink> walk(sink);
    for (auto block = input.Next(); !block.empty(); block = input.Next()) {
      walk.Feed(block);
      Write(sink.out);
    }
    walk.Finish();
    Write(sink.out);
  });
  return 0;
}

int RunCollect(const Options& options, ConsoleDialogs& dialogs) {
  Inputs inputs(options.files);
  const auto module = OpenDataModule(DatabasePath(options), dialogs);
  const auto say = [](const std::string& message) { std::cout << message << '\n'; };
  TItemsSignTable exact(*module, say);
  if (!options.equivalent) {
    inputs.ForEach([&](InputBlocks& input) {
      CollectSink sink{exact};
      engine::SignWalk<engine::Utf8Units, CollectSink> walk(sink);
      CollectInput(input, walk);
    });
    return dialogs.first ? 1 : 0;
  }
  mapping::EquivalentSignTable equivalent(*module, exact, say);
  inputs.ForEach([&](InputBlocks& input) {
    Utf16Run walk{engine::Run(engine::bewerk::input, equivalent)};
    CollectInput(input, walk);
  });
  return dialogs.first ? 1 : 0;
}

int RunReport(const Options& options) {
  Inputs inputs(options.files);
  const mapping::SignMap table = LoadTable(DatabasePath(options));
  mapping::CoverageReport report(table, options.equivalent);
  inputs.ForEach([&](InputBlocks& input) {
    report.BeginInput(input.Name());
    for (auto block = input.Next(); !block.empty(); block = input.Next()) report.Feed(block);
    report.EndInput();
  });
  report.Write(std::cout);
  return 0;
}
