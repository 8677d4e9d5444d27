#pragma once
// The one way long runs add and change Items rows: lorvanta-convert's
// --collect and --import-table, and the window's collect and "Import table...".
//
// Adding: a sign goes in with one insert-unless-present statement, so any
// number of programs collecting and importing at once store each sign once;
// the others are told "bestaat al". A sign the file held when the writer
// began is looked up in the file again the first time it is handed in, so
// one that another program deleted since goes in anew. A new row gets `_id` from the key
// counter "SQLQryItems" (read and raised inside the write transaction, never
// below the highest `_id` stored), `pkey` from the data module's clock, and,
// unless the caller gives one, the subject that a collected row gets.
//
// Batches: what is handed in is held in memory and written in transactions
// of about kWriteTime of writing each, the write lock let go between them,
// so another program's post waits briefly; while rows keep coming one batch
// is written at a time, so the caller's work goes on between batches. A busy
// database is waited for up to the lock patience given at construction.
//
// Changing rows that were read before: Revert takes a row back to what a
// committed change found, Rewrite gives a row new values (Purify, "Unicode
// codes") and FillRendering gives a row a new rendering;
// both only while the file holds the row as the caller read it, so another
// program's work since is never overwritten or lost: such a row is left as
// it is and reported as refused.
//
// Every write is checked by the count of rows it changed: a change that the
// file did not take (a trigger that ignores it) is reported with
// kMsgNotTaken and counted as refused, never as done.
//
// Reporting: every line (a row's message, a line said, a problem line)
// reaches the sink in the order it was handed in, and a row's message only
// once its row is committed; a message says "toegevoegd" for a row written,
// "bestaat al" for a sign the file held, "vervangen" for a new rendering.
// Signs are shown with control characters escaped. Each committed change of
// a row also goes, with the row as the file held it before and after, to the
// module's items listener when it has one.
//
// Failure: the first failed write (a full disk, a read-only file or folder,
// the lock held by another program longer than the patience) rolls back
// the batch being written and raises WriteFailed naming the file and the
// reason; a data module that refuses writes ends it alike at its first
// write, with the module's reason as the text, so the lines of signs the
// file held are reported first. Everything committed before stays and has
// been reported; the rows after it are neither written nor reported, and
// the writer writes nothing more. Destroying a writer commits what it still holds, unless a write
// failed, so rows handed in before another error are kept.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/text_key.h"
#include "data/items_row.h"
#include "dataset/value.h"
#include "platform/app_error.h"
#include "platform/program_text.h"

class TDatModMain;

namespace mapping {

// The ends of the message lines after a sign, shown through TranslatedText("mapping", ...).
inline const std::string cns_MsgBestaatAl = LV_TEXT("mapping", " : Deze waarde bestaat al");
inline const std::string cns_MsgToegevoegd = LV_TEXT("mapping", " : Deze waarde is toegevoegd");
inline const std::string kMsgReplaced = LV_TEXT("mapping", " : Deze waarde is vervangen");
inline const std::string kMsgReverted = LV_TEXT("mapping", " : this change was taken back");
inline const std::string kMsgRefused = LV_TEXT(
    "mapping", " : another program changed this row since; it was left as the file holds it");
inline const std::string kMsgSignHeld =
    LV_TEXT("mapping", " : another row holds this sign by now; this row was not put back");
inline const std::string kMsgSignTaken =
    LV_TEXT("mapping",
            " : another row holds the new sign by now; this row was left as the database holds it");
inline const std::string kMsgNotTaken = LV_TEXT(
    "mapping", " : the database did not take this change; it was left as the file holds it");

// What follows SQLite's "database is locked" when another program held
// the database longer than `patience`: " (another program held it longer than N s)".
std::string HeldLongerThan(std::chrono::milliseconds patience);

class WriteFailed : public AppError {
 public:
  using AppError::AppError;
};

// What a caller gives a new row; the writer adds the keys.
struct ItemValues {
  std::string sign;
  dataset::Value rendering = std::string("%");
  dataset::Value title{}, notes{}, docFile{};
  std::optional<dataset::Value> subject{};  // nullopt: as a collected row gets it
};

class ItemsWriter {
 public:
  static constexpr std::chrono::milliseconds kWriteTime{30};
  static constexpr std::chrono::seconds kLockPatience{30};

  struct Sink {
    // One or more message lines, each ending in '\n'.
    std::function<void(std::string_view lines)> lines;
    // One line about the input rather than a row, without its '\n'.
    std::function<void(const std::string& line)> problem;
  };
  struct Counts {
    // refused: rows left as the file holds them, whether another program
    // changed them or the file did not take the change
    std::uint64_t added = 0, existing = 0, replaced = 0, reverted = 0, refused = 0, signHeld = 0;
  };

  // Reads the signs the file holds now, on `module`'s connection.
  ItemsWriter(TDatModMain& module, Sink sink,
              std::chrono::milliseconds lockPatience = kLockPatience);
  ~ItemsWriter();
  ItemsWriter(const ItemsWriter&) = delete;
  ItemsWriter& operator=(const ItemsWriter&) = delete;

  // True when the file held `sign` when the writer began, or it was handed in since.
  bool Holds(std::string_view sign) const;
  // A collected sign: a new row with the placeholder rendering, unless present.
  void Collect(std::string_view sign);
  // A new row with `values`, unless the table holds its sign.
  void Add(ItemValues values);
  // Gives the row of `values.sign` that is `occurrence`th (from 0) in the
  // export's order, or the last when there are fewer, the rendering of
  // `values`; a sign with no row by then is added as Add does.
  void Replace(ItemValues values, std::uint32_t occurrence);
  // Takes the row of `change` back from `change.after` to `change.before`
  // (a row added is deleted, a row deleted is put back with its own `_id`
  // and `pkey`), only while the file holds `change.after`; a row to be put
  // back whose sign another row holds by then is not put back, and told so
  // as such (whoever stored that row).
  void Revert(ItemsRowChange change);
  // Writes `wanted` over the row with its `_id`, only while the file holds
  // that row as `read` and, where `wanted` has another sign, no row holds
  // that sign (kMsgSignTaken); told "vervangen" under the sign of `read`.
  void Rewrite(ItemsRow read, ItemsRow wanted);
  // Gives the row with `_id` = `id` the rendering `rendering`, only while it
  // holds `sign` and `readRendering` (as ColumnValue reads them).
  void FillRendering(std::int64_t id, std::string sign, dataset::Value readRendering,
                     std::string rendering);
  // A message line of the caller's own (already escaped).
  void Say(std::string_view line);
  void Problem(std::string line);
  // Writes and commits one batch of what is held, and reports it; false
  // once nothing is held. A caller that commits much at once can do its own
  // work (a window's painting) between the batches.
  bool CommitSome();
  // Writes and commits everything held, and reports it.
  void Commit();
  // Ends a run that was asked to stop: the rows held and not yet written are
  // dropped, neither written nor told, so a stop needs no more writes; the
  // lines among them (a sign the file holds, a line said, a problem line)
  // still go out in order. What was committed stays as it was reported.
  void Abandon();

  // Rows committed and reported so far.
  const Counts& Totals() const { return counts_; }

 private:
  enum class Outcome {
    Added,
    Existing,
    Replaced,
    Reverted,
    Refused,
    SignHeld,
    SignTaken,
    NotTaken
  };
  struct Held {
    // Look: a sign the file held when the writer began, handed in for the
    // first time. In a batch that writes it goes in as an Add does; where
    // only such signs are held they are looked up without a write lock, and
    // become Found, or an Add when another program deleted one since.
    enum class Kind { Add, Look, Found, Replace, Revert, Rewrite, Fill, Problem };
    size_t at = 0;  // its place in lines_
    Kind kind = Kind::Add;
    ItemValues values{};  // Revert and Fill: the sign only, to name the row
    std::uint32_t occurrence = 0;
    std::string problem{};
    ItemsRowChange change{};  // Revert: the change to take back; Rewrite: the wanted one, reversed
    std::int64_t id = 0;      // Fill: the row, the rendering read and the new one
    dataset::Value readRendering{};
    std::string rendering{};
    Outcome outcome = Outcome::Existing;      // once written
    std::optional<ItemsRowChange> written{};  // for the listener
  };

  void Hold(Held held);
  void WriteWhenDue();
  void WriteAll();
  void WriteBatch();
  void LookUpHeldSigns();
  Outcome Execute(Held& held);
  Outcome Insert(Held& held);
  Outcome ReplaceRendering(Held& held);
  Outcome RevertRow(Held& held);
  Outcome RewriteRow(Held& held);
  Outcome FillRow(Held& held);
  std::optional<ItemsRow> Image(std::int64_t id);
  Outcome NotPutBack(std::int64_t id, std::string_view sign);
  bool Stored(std::string_view sign);
  std::string FreshKey();
  void StoreCounter();
  void Deliver(size_t heldCount);
  void DropDelivered(size_t end);
  size_t Waiting() const { return lines_.size() - delivered_; }
  enum class Access { Read, Write };
  [[noreturn]] void Fail(const std::exception& error, Access access = Access::Write);
  [[noreturn]] void Stop(const std::string& message);

  // Asked once for every sign of a collect's input: a hash of a few words, not of every byte.
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return size_t(TextKey::Of(text).Mix()); }
  };

  TDatModMain& module_;
  ItemsChangeListener* listener_;
  Sink sink_;
  std::chrono::milliseconds lockPatience_;
  dataset::Value subject_;
  struct Known {
    bool handedIn = false;     // a sign the file held is looked up again when first handed in
    std::string existingLine;  // its "bestaat al" line, once it was told
  };
  // Every sign the file held when the writer began or handed in since.
  std::unordered_map<std::string, Known, Hash, std::equal_to<>> known_;
  std::string lines_;     // lines ready to go, with held rows' lines to be put in between
  size_t delivered_ = 0;  // of lines_, the text handed to the sink already
  // In order of their place in lines_; a deque, as each batch's rows leave from its front.
  std::deque<Held> held_;
  size_t rowsHeld_ = 0;  // of held_, the rows not yet written
  std::chrono::steady_clock::time_point heldSince_, batchEnded_;
  unsigned handedIn_ = 0;
  std::int64_t counter_ = 0;
  std::int64_t counterInFile_ = 0;
  bool failed_ = false;
  Counts counts_;
};

}  // namespace mapping
