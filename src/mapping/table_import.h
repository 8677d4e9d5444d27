#pragma once
// Import of a table file written by ExportItems: every sign the Items table
// lacks becomes a row through the data module (keys from the counters, pkey
// stamped, committed at once, as a collect adds one), with the file's
// rendering, title, notes, file path and subject key. Each line is
// reported with the program's two texts; with `replace` a sign that exists
// with another rendering gets the file's rendering, reported as replaced.
// A malformed line is reported with its number and skipped; the rest goes on.
// The header line, where present, and empty lines are passed over.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "dataset/value.h"

class TDatModMain;

namespace mapping {

inline const std::string kMsgReplaced = " : Deze waarde is vervangen";

class ItemsImport {
 public:
  using MessageSink = std::function<void(const std::string& message)>;
  using MalformedSink = std::function<void(std::uint64_t lineNumber, const std::string& reason)>;

  ItemsImport(TDatModMain& module, bool replace, MessageSink message, MalformedSink malformed);

  // The file's text in pieces cut anywhere; Finish after the last.
  void Feed(std::string_view piece);
  void Finish();

  struct Counts {
    std::uint64_t added = 0, existing = 0, replaced = 0, skipped = 0;
  };
  const Counts& Totals() const { return counts_; }

 private:
  void Line(std::string_view line);
  void Store(const std::array<dataset::Value, 6>& values);

  TDatModMain& module_;
  bool replace_;
  MessageSink message_;
  MalformedSink malformed_;
  std::string partial_;
  std::uint64_t lineNumber_ = 0;
  Counts counts_;
};

}  // namespace mapping
