// The commands that read Hebrew text: convert, collect and the report.
#include <iostream>

#include "common/dialogs.h"
#include "convert/commands.h"
#include "convert/database_access.h"
#include "convert/input_blocks.h"
#include "convert/options.h"
#include "convert/output_buffer.h"
#include "convert/set_aside_text.h"
#include "data/datamodule.h"
#include "engine/rendering_join.h"
#include "engine/sign_walk.h"
#include "mapping/coverage_report.h"
#include "mapping/equivalent_collect.h"
#include "mapping/items_writer.h"
#include "mapping/sign_map.h"

namespace {

mapping::SignMap LoadTable(const std::string& path) {
  return ReadDatabase(path, [](sqlite::Database& db) { return mapping::LoadSignMap(db); });
}

// Writes the buffer; with `holdLast` its last character stays, for a
// combining mark at the start of the next block to join.
void Write(OutputBuffer& out, bool holdLast = false) {
  const std::string_view text = out.Text();
  const size_t count = holdLast ? engine::LastCharacterStart(text) : text.size();
  std::cout.write(text.data(), std::streamsize(count));
  out.DropFront(count);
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
    if (row == mapping::SignMap::kNone) {
      out.Put("#");
      return;
    }
    engine::PutRendering(out, table.Output(row));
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

// Collects each sign through the writer, straight from the UTF-8 bytes.
template <class Collector>
struct CollectSink {
  static constexpr bool kKeepsSkips = false;
  Collector& collector;
  void Sign(std::string_view sign) { collector.Collect(sign); }
};

// One collect run over an input: its lines are out, and its rows committed,
// before "Invoeren afgerond".
template <class Collector>
void CollectInput(InputBlocks& input, Collector& collector, mapping::ItemsWriter& writer) {
  std::cout << "Bezig met Invoeren....\n";
  CollectSink<Collector> sink{collector};
  engine::SignWalk<engine::Utf8Units, CollectSink<Collector>> walk(sink);
  for (auto block = input.Next(); !block.empty(); block = input.Next()) walk.Feed(block);
  walk.Finish();
  writer.Commit();
  std::cout << "Invoeren afgerond\n";
}

}  // namespace

void FlushOutput() {
  std::cout.flush();
  if (!std::cout) throw ConvertError("cannot write the output");
}

mapping::ItemsWriter::Sink StandardSink(const std::string& problemPrefix) {
  return {[](std::string_view lines) {
            std::cout.write(lines.data(), std::streamsize(lines.size()));
            if (!std::cout) FlushOutput();
          },
          [problemPrefix](const std::string& line) {
            std::cerr << "lorvanta-convert: " << problemPrefix << line << '\n';
          }};
}

int RunConvert(const Options& options) {
  Inputs inputs(options.files);
  const mapping::SignMap table = LoadTable(DatabasePath(options));
  inputs.ForEach([&](InputBlocks& input) {
    RenderSink sink{table, options.equivalent};
    engine::SignWalk<engine::Utf8Units, RenderSink> walk(sink);
    for (auto block = input.Next(); !block.empty(); block = input.Next()) {
      walk.Feed(block);
      Write(sink.out, true);
    }
    walk.Finish();
    Write(sink.out);
  });
  return 0;
}

int RunCollect(const Options& options, ConsoleDialogs& dialogs) {
  Inputs inputs(options.files);
  std::optional<mapping::Scheme> scheme;
  if (options.fillScheme) scheme = LoadScheme(*options.fillScheme);
  const auto module = OpenDataModule(DatabasePath(options), dialogs, options.lockWait);
  mapping::ItemsWriter writer(*module, StandardSink(), options.lockWait);
  if (scheme) {
    SchemeCollector collector(std::move(*scheme), writer);
    inputs.ForEach([&](InputBlocks& input) { CollectInput(input, collector, writer); });
    return dialogs.first || collector.NotComposed() > 0 ? 1 : 0;
  }
  if (options.equivalent) {
    mapping::EquivalentCollect equivalent(*module, writer);
    inputs.ForEach([&](InputBlocks& input) { CollectInput(input, equivalent, writer); });
  } else {
    inputs.ForEach([&](InputBlocks& input) { CollectInput(input, writer, writer); });
  }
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
