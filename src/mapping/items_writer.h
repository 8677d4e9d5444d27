#pragma once
// ItemsWriter is the one way the long runs add and change Items rows: the
// collects and imports of the converter and the window, the fill, Purify,
// "Unicode codes" and Undo. It writes through an ItemsStore, which must
// outlive it, and owns only what it holds unwritten.
//
// What is handed in is held, then written in batches of about kWriteTime,
// one transaction each, the write lock let go between them. A new sign goes
// in with one insert-unless-present; a row that was read before is changed
// only while the database holds it as it was read, else it is left alone and
// reported as refused, as is a change the database did not take.
//
// Every line reaches the sink in the order it was handed in, a row's only
// once its row is committed, signs with control characters escaped; each
// committed change of a row also goes to the store's items listener.
//
// When a write fails (a full disk, a read-only database, the lock held
// longer than the patience, a store that refuses writes), the batch is
// rolled back and WriteFailed raised with the database's name and the reason
// (the store's own reason as the whole text); what was committed before
// stays and has been reported, and the writer writes nothing more. The
// destructor commits what is still held, unless a write failed.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_table.h"
#include "data/items_row.h"
#include "dataset/value.h"
#include "platform/app_error.h"
#include "platform/program_text.h"

class ItemsStore;

namespace mapping {

// The ends of the message lines after a sign, shown through TranslatedText("mapping", ...):
// a row written, a sign the database held, a new rendering, a change taken back, and
// the ways a row is left as it is.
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

// What a caller gives a new row. The writer adds the keys: `_id` from the
// key counter "SQLQryItems", read and raised inside the write transaction and
// never below the highest `_id` stored, and `pkey` from the store's clock.
struct ItemValues {
  std::string sign;
  dataset::Value rendering = std::string("%");
  dataset::Value title{}, notes{}, docFile{};
  std::optional<dataset::Value> subject{};  // nullopt: the store's CollectedSubject
};

class ItemsWriter {
 public:
  static constexpr std::chrono::milliseconds kWriteTime{30};
  static constexpr std::chrono::seconds kLockPatience{30};

  struct Sink {
    // One or more message lines, each ending in '\n' (ForEachLine parts them).
    std::function<void(std::string_view lines)> lines;
    // One line about the input rather than a row, without its '\n'.
    std::function<void(const std::string& line)> problem;
  };
  struct Counts {
    // refused: rows left as the database holds them, whether another
    // program changed them or the database did not take the change
    std::uint64_t added = 0, existing = 0, replaced = 0, reverted = 0, refused = 0, signHeld = 0;
  };

  // Reads the signs the database holds now, through `store`. A busy
  // database is waited for up to `lockPatience` at every read and write.
  ItemsWriter(ItemsStore& store, Sink sink, std::chrono::milliseconds lockPatience = kLockPatience);
  ~ItemsWriter();
  ItemsWriter(const ItemsWriter&) = delete;
  ItemsWriter& operator=(const ItemsWriter&) = delete;

  // True when the database held `sign` when the writer began, or it was handed in since.
  bool Holds(std::string_view sign) const;
  // A collected sign: a new row with the placeholder rendering, unless present.
  // A sign the database held when the writer began is looked up there again
  // the first time it is handed in (here or to Add), so that one another
  // program deleted since goes in anew.
  void Collect(std::string_view sign);
  // A new row with `values`, unless the table holds its sign.
  void Add(ItemValues values);
  // Gives the row of `values.sign` that is `occurrence`th (from 0) in the
  // export's order, or the last when there are fewer, the rendering of
  // `values`; a sign with no row by then is added as Add does.
  void Replace(ItemValues values, std::uint32_t occurrence);
  // Takes the row of `change` back from `change.after` to `change.before`
  // (a row added is deleted, a row deleted is put back with its own `_id`
  // and `pkey`), only while the database holds `change.after`; a row to be put
  // back whose sign another row holds by then is not put back, and told so
  // as such (whoever stored that row).
  void Revert(ItemsRowChange change);
  // Writes `wanted` over the row with its `_id`, only while the database holds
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
  // lines among them (a sign the database holds, a line said, a problem line)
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
    // Look: a sign the database held when the writer began, handed in for the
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

  ItemsStore& store_;
  ItemsChangeListener* listener_;
  Sink sink_;
  std::chrono::milliseconds lockPatience_;
  dataset::Value subject_;
  struct Known {
    std::string sign;
    bool handedIn = false;     // a sign the database held is looked up again when first handed in
    std::string existingLine;  // its "bestaat al" line, once it was told
  };
  // Every sign the database held when the writer began or handed in since,
  // found through an index asked once for every sign of a collect's input.
  std::vector<Known> known_;
  TextTable<std::uint32_t> knownIndex_;
  // The place in known_ of `sign`'s entry; nullopt for none.
  std::optional<std::uint32_t> KnownIndex(std::string_view sign) const;
  auto KnownSignOf() const {
    return [this](std::uint32_t index) -> std::string_view { return known_[index].sign; };
  }
  // The entry of `sign`, made when it had none, which `isNew` tells.
  Known& KnownSign(std::string_view sign, bool& isNew);
  Known& KnownSign(std::string_view sign);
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

// Hands `each` every line of what a sink's `lines` is given, without its '\n'.
template <class Each>
void ForEachLine(std::string_view lines, Each&& each) {
  for (size_t end; (end = lines.find('\n')) != std::string_view::npos; lines.remove_prefix(end + 1))
    each(lines.substr(0, end));
}

}  // namespace mapping
