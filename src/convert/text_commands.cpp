// The commands that read Hebrew text: convert, collect and the report.
#include <iostream>

#include "common/app_context.h"
#include "common/output_buffer.h"
#include "common/text_codec.h"
#include "convert/commands.h"
#include "convert/database_access.h"
#include "convert/input_blocks.h"
#include "convert/options.h"
#include "convert/set_aside_text.h"
#include "data/items_store.h"
#include "engine/rendering_join.h"
#include "engine/ruled_words.h"
#include "engine/sign_walk.h"
#include "mapping/coverage_report.h"
#include "mapping/equivalent_collect.h"
#include "mapping/items_writer.h"
#include "mapping/rule_explanation.h"
#include "mapping/rules_file.h"
#include "mapping/sign_map.h"
#include "platform/program_text.h"

namespace {

mapping::SignMap LoadSigns(const std::string& path, const AppContext& context) {
  return ReadDatabase(path, context, [](sqlite::Database& db) { return mapping::LoadSignMap(db); });
}

// The table and its context rules, read in one go.
struct Table {
  mapping::SignMap signs;
  std::optional<engine::ContextRules> rules;
};

Table LoadTable(const std::string& path, const AppContext& context) {
  return ReadDatabase(path, context, [](sqlite::Database& db) {
    Table table{mapping::LoadSignMap(db), std::nullopt};
    try {
      if (auto rules = mapping::ReadTableRules(db)) table.rules.emplace(rules->EngineRules());
    } catch (const mapping::RulesError& error) {
      throw RulesRefused(error);
    }
    return table;
  });
}

// The table's renderings for the rule layer, which asks only for the signs of
// the words it rules.
engine::RuledWords::RenderingOf TableRenderings(const mapping::SignMap& table, bool equivalent) {
  return
      [&table, equivalent](std::string_view sign) { return table.RenderingOf(sign, equivalent); };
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

// Renders each sign from the map, straight from and to UTF-8 bytes, through
// the table's context rules when it has them. Skip characters beyond what
// memory holds wait in a temporary file. The walk checks the input's bytes
// as it reads them; the output of a block stays in memory until the whole
// block has been read, so an input that is not UTF-8 writes nothing of the
// block that holds the fault, as a check of each block before its walk.
struct RenderSink {
  static constexpr bool kKeepsSkips = true;
  const mapping::SignMap& table;
  bool equivalent;
  engine::RuledWords* ruled = nullptr;
  InputBlocks* input = nullptr;
  std::string_view block{};  // the one being walked
  OutputBuffer out{};
  SetAsideText setAside{};
  engine::JoinedRenderings joined{};
  size_t longest = table.LongestMatch(equivalent);
  void Sign(std::string_view sign) {
    if (ruled) return ruled->Sign(sign, out);
    table.PutRendering(out, table.Find(sign, equivalent), joined);
  }
  void EndWord() {
    if (ruled) ruled->EndWord(out);
  }
  void Skip(std::string_view skips) {
    EndWord();
    if (!setAside.empty()) {
      // Written before the block's end: what is left of it is checked first.
      if (const auto bad = FirstInvalidUtf8(block)) input->Malformed(block.data() + *bad);
      Write(out);
      setAside.MoveTo(std::cout);
    }
    out.Put(skips);
  }
  [[noreturn]] void Malformed(const char* at) const { input->Malformed(at); }
  static size_t SkipsHeldInMemory() { return size_t(1) << 20; }
  void SetAsideSkips(std::string_view skips) { setAside.Append(skips); }
  size_t LongestMatchingSign() const { return longest; }
};

// Hands each word to the rules, which tell it to their explainer; the text
// itself, skip characters and renderings, goes nowhere.
struct ExplainSink {
  static constexpr bool kKeepsSkips = true;
  const mapping::SignMap& table;
  bool equivalent;
  engine::RuledWords& ruled;
  OutputBuffer out{};
  void Sign(std::string_view sign) { ruled.Sign(sign, out); }
  void Skip(std::string_view) {
    ruled.EndWord(out);
    out.Clear();
  }
  static size_t SkipsHeldInMemory() { return size_t(1) << 20; }
  static void SetAsideSkips(std::string_view) {}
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
  std::cout << Translated("convert", "Bezig met Invoeren....") << '\n';
  CollectSink<Collector> sink{collector};
  engine::SignWalk<engine::Utf8Units, CollectSink<Collector>> walk(sink);
  for (auto block = input.Next(); !block.empty(); block = input.Next()) walk.Feed(block);
  walk.Finish();
  writer.Commit();
  std::cout << Translated("convert", "Invoeren afgerond") << '\n';
}

}  // namespace

void FlushOutput() {
  std::cout.flush();
  if (!std::cout) throw ConvertError(Translated("convert", "cannot write the output"));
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

int RunConvert(const Options& options, const AppContext& context) {
  Inputs inputs(options.files, InputBlocks::Kind::TextCheckedByReader);
  Table table = LoadTable(DatabasePath(options, context), context);
  std::optional<engine::RuledWords> ruled;
  if (table.rules) ruled.emplace(*table.rules, TableRenderings(table.signs, options.equivalent));
  inputs.ForEach([&](InputBlocks& input) {
    RenderSink sink{table.signs, options.equivalent, ruled ? &*ruled : nullptr, &input};
    engine::SignWalk<engine::CheckedUtf8Units, RenderSink> walk(sink);
    for (auto block = input.Next(); !block.empty(); block = input.Next()) {
      sink.block = block;
      walk.Feed(block);
      Write(sink.out, true);
    }
    walk.Finish();
    sink.EndWord();
    Write(sink.out);
  });
  return 0;
}

int RunExplain(const Options& options, const AppContext& context) {
  Inputs inputs(options.files);
  Table table = LoadTable(DatabasePath(options, context), context);
  if (!table.rules) table.rules.emplace(std::vector<engine::Rule>{});
  engine::RuledWords ruled(*table.rules, TableRenderings(table.signs, options.equivalent));
  ruled.SetExplainer([&](const engine::WordExplanation& word) {
    std::cout << mapping::ExplanationText(word, table.rules->Rules());
    if (!std::cout) FlushOutput();
  });
  inputs.ForEach([&](InputBlocks& input) {
    ExplainSink sink{table.signs, options.equivalent, ruled};
    engine::SignWalk<engine::Utf8Units, ExplainSink> walk(sink);
    for (auto block = input.Next(); !block.empty(); block = input.Next()) walk.Feed(block);
    walk.Finish();
    ruled.EndWord(sink.out);
  });
  return 0;
}

int RunCollect(const Options& options, const AppContext& context, ConsoleDialogs& dialogs) {
  Inputs inputs(options.files);
  std::optional<mapping::Scheme> scheme;
  std::optional<RulesToStore> rules;
  if (options.fillScheme) {
    scheme = LoadScheme(*options.fillScheme, context);
    rules = RulesOfScheme(*options.fillScheme, context);
  }
  const auto module =
      OpenDataModule(DatabasePath(options, context), context, dialogs, options.lockWait);
  mapping::ItemsWriter writer(*module, StandardSink(), options.lockWait);
  if (scheme) {
    SchemeCollector collector(std::move(*scheme), writer);
    inputs.ForEach([&](InputBlocks& input) { CollectInput(input, collector, writer); });
    StoreSchemeRules(*module, rules);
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

int RunReport(const Options& options, const AppContext& context) {
  Inputs inputs(options.files);
  const mapping::SignMap table = LoadSigns(DatabasePath(options, context), context);
  mapping::CoverageReport report(table, options.equivalent);
  inputs.ForEach([&](InputBlocks& input) {
    report.BeginInput(input.Name());
    for (auto block = input.Next(); !block.empty(); block = input.Next()) report.Feed(block);
    report.EndInput();
  });
  report.Write(std::cout);
  return 0;
}
