#pragma once
// Filling the Items table from a scheme: every row whose rendering is the
// placeholder "%", empty or NULL (with `replace`, every row) gets the
// scheme's rendering of its sign. The rows are read once; the writes go in
// batches, each its own committed write transaction, so another program on
// the file waits for one batch at most. A row is written only while it still
// holds what was read: a row that another program changed meanwhile is kept
// as that program left it. Everything counted as filled is committed when
// this returns. A database error raises sqlite::SqliteError; the batches
// committed before it stay.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mapping/scheme.h"

namespace sqlite {
class Database;
}

namespace mapping {

// Whether a rendering is one the user has not typed yet.
bool IsUnfilled(const std::optional<std::string>& rendering);

struct FillReport {
  struct NotComposed {
    std::string sign;
    std::string problem;
  };
  std::uint64_t filled = 0;  // written and committed
  std::uint64_t kept = 0;    // already had a rendering (or, replacing, the scheme's own)
  std::vector<NotComposed> notComposed;  // in the table's order; these rows are unchanged
};

inline constexpr std::size_t kFillBatchRows = 256;

FillReport FillFromScheme(sqlite::Database& db, const Scheme& scheme, bool replace,
                          std::size_t batchRows = kFillBatchRows);

}  // namespace mapping
