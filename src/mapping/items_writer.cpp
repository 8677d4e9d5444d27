#include "mapping/items_writer.h"

#include <algorithm>
#include <thread>

#include "common/escaped_text.h"
#include "common/integer_text.h"
#include "common/scope_exit.h"
#include "data/items_store.h"
#include "dataset/bind_value.h"
#include "dataset/connection.h"
#include "mapping/table_export.h"
#include "platform/program_text.h"

namespace mapping {

namespace {

using Clock = std::chrono::steady_clock;

const std::string kCounter = "SQLQryItems";

// Rows held before they are written: about this long, this many, or this
// much text waiting behind them.
constexpr std::chrono::milliseconds kGatherTime{100};
constexpr size_t kMostHeld = 8192;
constexpr size_t kMostText = size_t{1} << 20;
// Lines with no row before them go out in pieces of about this size.
constexpr size_t kDeliverAt = size_t{64} * 1024;
// Between two batches of one write, so that a program waiting for the lock
// (it looks every millisecond) gets it.
constexpr std::chrono::milliseconds kPause{3};

// Only ever run inside the write transaction, after a look for the sign:
// while the transaction holds the write lock nobody else can add the sign
// between the two, and a plain insert spares SQLite the temporary table an
// insert that selects from its own table needs, for every row.
const std::string kInsert =
    "insert into Items (_id, pkey, itm_Fk_Subj, itm_HebrSign, itm_PhoneticSign, itm_Title, "
    "itm_Notes, itm_DocFile) values (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)";

dataset::Value ColumnValue(const sqlite::Statement& statement, int column) {
  if (statement.ColumnType(column) == SQLITE_NULL) return {};
  return statement.ColumnText(column);
}

// The connection waits for a busy file this long while it lives.
class Patience {
 public:
  Patience(sqlite::Database& db, std::chrono::milliseconds patience)
      : db_(db), before_(db.BusyTimeout()) {
    db_.SetBusyTimeout(patience);
  }
  ~Patience() { db_.SetBusyTimeout(before_); }
  Patience(const Patience&) = delete;
  Patience& operator=(const Patience&) = delete;

 private:
  sqlite::Database& db_;
  std::chrono::milliseconds before_;
};

}  // namespace

std::string HeldLongerThan(std::chrono::milliseconds patience) {
  return Formatted(
      Translated("mapping", " (another program held it longer than %1 s)"),
      {std::to_string(std::chrono::duration_cast<std::chrono::seconds>(patience).count())});
}

ItemsWriter::ItemsWriter(ItemsStore& store, Sink sink, std::chrono::milliseconds lockPatience)
    : store_(store),
      listener_(store.itemsListener),
      sink_(std::move(sink)),
      lockPatience_(lockPatience) {
  subject_ = store_.CollectedSubject();
  const Patience patience(store_.Connection().Db(), lockPatience_);
  sqlite::Statement& signs =
      store_.Connection().Cached("select itm_HebrSign from Items where itm_HebrSign is not null");
  while (signs.Step()) KnownSign(signs.ColumnText(0));
  signs.Reset();
  store_.Transaction().ReleaseReadLock();
}

ItemsWriter::~ItemsWriter() {
  if (failed_) return;
  try {
    Commit();
  } catch (const std::exception&) {
    // Only reached while another error ends the run; that one is reported.
  }
}

std::optional<std::uint32_t> ItemsWriter::KnownIndex(std::string_view sign) const {
  const auto* slot = knownIndex_.Find(sign, KnownSignOf());
  return slot ? std::optional(slot->value) : std::nullopt;
}

ItemsWriter::Known& ItemsWriter::KnownSign(std::string_view sign, bool& isNew) {
  const std::uint32_t index =
      knownIndex_.Add(sign, std::uint32_t(known_.size()), KnownSignOf(), isNew).value;
  if (isNew) known_.push_back(Known{std::string(sign), false, {}});
  return known_[index];
}

ItemsWriter::Known& ItemsWriter::KnownSign(std::string_view sign) {
  bool isNew = false;
  return KnownSign(sign, isNew);
}

bool ItemsWriter::Holds(std::string_view sign) const {
  return KnownIndex(sign).has_value();
}

void ItemsWriter::Collect(std::string_view sign) {
  const std::optional<std::uint32_t> index = KnownIndex(sign);
  if (!index || !known_[*index].handedIn) return Add(ItemValues{std::string(sign)});
  // Most of a collect's signs are told "bestaat al", many times each.
  std::string& line = known_[*index].existingLine;
  if (line.empty()) {
    AppendMessageText(line, sign);
    line += TranslatedText("mapping", cns_MsgBestaatAl);
    line += '\n';
  }
  lines_ += line;
  ++counts_.existing;
  WriteWhenDue();
}

void ItemsWriter::Add(ItemValues values) {
  bool isNew = false;
  Known& known = KnownSign(values.sign, isNew);
  if (!isNew && known.handedIn) return Collect(values.sign);
  known.handedIn = true;
  Hold({.kind = isNew ? Held::Kind::Add : Held::Kind::Look, .values = std::move(values)});
}

void ItemsWriter::Replace(ItemValues values, std::uint32_t occurrence) {
  KnownSign(values.sign).handedIn = true;
  Hold({.kind = Held::Kind::Replace, .values = std::move(values), .occurrence = occurrence});
}

void ItemsWriter::Revert(ItemsRowChange change) {
  const ItemsRow& named = change.after ? *change.after : *change.before;
  Held held{.kind = Held::Kind::Revert, .values = {named.SignText()}};
  if (change.before) KnownSign(change.before->SignText()).handedIn = true;
  held.change = std::move(change);
  Hold(std::move(held));
}

// A rewrite is taking back a change from what was wanted to what was read.
void ItemsWriter::Rewrite(ItemsRow read, ItemsRow wanted) {
  Held held{.kind = Held::Kind::Rewrite, .values = {read.SignText()}};
  KnownSign(wanted.SignText()).handedIn = true;
  held.change = ItemsRowChange{std::move(wanted), std::move(read)};
  Hold(std::move(held));
}

void ItemsWriter::FillRendering(std::int64_t id, std::string sign, dataset::Value readRendering,
                                std::string rendering) {
  Held held{.kind = Held::Kind::Fill, .values = {std::move(sign)}};
  held.id = id;
  held.readRendering = std::move(readRendering);
  held.rendering = std::move(rendering);
  Hold(std::move(held));
}

void ItemsWriter::Say(std::string_view line) {
  lines_ += line;
  lines_ += '\n';
  WriteWhenDue();
}

void ItemsWriter::Problem(std::string line) {
  Hold({.kind = Held::Kind::Problem, .problem = std::move(line)});
}

void ItemsWriter::Commit() {
  WriteAll();
}

void ItemsWriter::Abandon() {
  std::erase_if(held_, [](const Held& held) {
    return held.kind != Held::Kind::Problem && held.kind != Held::Kind::Found;
  });
  rowsHeld_ = 0;
  if (!failed_) Deliver(held_.size());
}

void ItemsWriter::Hold(Held held) {
  held.at = lines_.size();
  if (held.kind != Held::Kind::Problem && rowsHeld_ == 0) heldSince_ = Clock::now();
  if (held.kind != Held::Kind::Problem) ++rowsHeld_;
  held_.push_back(std::move(held));
  WriteWhenDue();
}

// Looks at the clock only now and then: a collect hands in a sign every few
// dozen nanoseconds.
void ItemsWriter::WriteWhenDue() {
  if (++handedIn_ % 64 != 0) return;
  if (rowsHeld_ == 0) {
    if (Waiting() >= kDeliverAt || !held_.empty()) Deliver(held_.size());
    return;
  }
  const bool due = held_.size() >= kMostHeld || Waiting() >= kMostText ||
                   Clock::now() - heldSince_ >= kGatherTime;
  // One batch at a time while rows keep coming, so that the caller's own
  // work (a window's painting) goes on between batches; each writes more
  // than comes in meanwhile, so what is held stays near its bounds.
  if (due && Clock::now() - batchEnded_ >= kPause) WriteBatch();
}

bool ItemsWriter::CommitSome() {
  if (failed_ || rowsHeld_ == 0) return false;
  const auto sinceLast = Clock::now() - batchEnded_;
  if (sinceLast < kPause) std::this_thread::sleep_for(kPause - sinceLast);
  WriteBatch();
  return !failed_ && rowsHeld_ > 0;
}

void ItemsWriter::WriteAll() {
  while (CommitSome()) {
  }
  if (!failed_) Deliver(held_.size());
}

void ItemsWriter::WriteBatch() {
  LookUpHeldSigns();
  if (rowsHeld_ == 0) {  // every one was found: nothing to write
    batchEnded_ = Clock::now();
    return Deliver(held_.size());
  }
  if (!store_.WritesRefused().empty()) Stop(store_.WritesRefused());
  sqlite::Database& db = store_.Connection().Db();
  const Patience patience(db, lockPatience_);
  size_t done = 0, rows = 0;
  try {
    store_.Transaction().BeginWrite();
    counterInFile_ = store_.CounterInFile(kCounter).value_or(0);
    sqlite::Statement& highest = store_.Connection().Cached("select max(_id) from Items");
    counter_ = std::max(counterInFile_, highest.Step() ? highest.ColumnInteger(0) : 0);
    highest.Reset();
    const std::int64_t counterBefore = counter_;
    const auto start = Clock::now();
    for (; done < held_.size() && (rows == 0 || Clock::now() - start < kWriteTime); ++done) {
      Held& held = held_[done];
      if (held.kind == Held::Kind::Problem || held.kind == Held::Kind::Found) continue;
      held.outcome = Execute(held);
      ++rows;
    }
    if (counter_ != counterBefore) StoreCounter();
    store_.Transaction().CommitRetaining();
  } catch (const std::exception& error) {
    Fail(error);
  }
  rowsHeld_ -= rows;
  batchEnded_ = Clock::now();
  Deliver(done);
}

// Where nothing else is held, so that a run whose signs the file all holds
// needs no write lock, and where no write may be made, so that the signs the
// database holds are told before the run stops; a batch that writes anyway
// inserts them.
void ItemsWriter::LookUpHeldSigns() {
  const auto look = std::find_if(held_.begin(), held_.end(),
                                 [](const Held& held) { return held.kind == Held::Kind::Look; });
  const bool othersHeld = std::any_of(held_.begin(), held_.end(), [](const Held& held) {
    return held.kind != Held::Kind::Look && held.kind != Held::Kind::Found &&
           held.kind != Held::Kind::Problem;
  });
  if (look == held_.end() || (othersHeld && store_.WritesRefused().empty())) return;
  const Patience patience(store_.Connection().Db(), lockPatience_);
  try {
    for (auto held = look; held != held_.end(); ++held) {
      if (held->kind != Held::Kind::Look) continue;
      const bool found = Stored(held->values.sign);
      held->kind = found ? Held::Kind::Found : Held::Kind::Add;
      if (found) --rowsHeld_;
    }
    store_.Transaction().ReleaseReadLock();
  } catch (const std::exception& error) {
    Fail(error, Access::Read);
  }
}

ItemsWriter::Outcome ItemsWriter::Execute(Held& held) {
  switch (held.kind) {
    case Held::Kind::Replace:
      return ReplaceRendering(held);
    case Held::Kind::Revert:
      return RevertRow(held);
    case Held::Kind::Rewrite:
      return RewriteRow(held);
    case Held::Kind::Fill:
      return FillRow(held);
    case Held::Kind::Add:
    case Held::Kind::Look:
    case Held::Kind::Found:  // never written
    case Held::Kind::Problem:
      break;
  }
  return Insert(held);
}

// The row as the database holds it, read only where a listener hears of it.
std::optional<ItemsRow> ItemsWriter::Image(std::int64_t id) {
  return listener_ ? ReadItemsRow(store_.Connection(), id) : std::nullopt;
}

ItemsWriter::Outcome ItemsWriter::Insert(Held& held) {
  const ItemValues& values = held.values;
  if (Stored(values.sign)) return Outcome::Existing;
  const std::int64_t next = counter_ + 10;
  if (!FitsInt32(next)) throw AppError(ItemsStore::CounterFullMessage(kCounter));
  const std::string key = FreshKey();
  sqlite::Statement& insert = store_.Connection().Cached(kInsert);
  insert.BindInteger(1, next);
  insert.BindText(2, key);
  dataset::BindValue(insert, 3, values.subject.value_or(subject_));
  insert.BindText(4, values.sign);
  dataset::BindValue(insert, 5, values.rendering);
  dataset::BindValue(insert, 6, values.title);
  dataset::BindValue(insert, 7, values.notes);
  dataset::BindValue(insert, 8, values.docFile);
  insert.Step();
  insert.Reset();
  if (store_.Connection().Db().Changes() == 0) return Outcome::NotTaken;
  counter_ = next;
  if (listener_) held.written = ItemsRowChange{std::nullopt, Image(next)};
  return Outcome::Added;
}

// The row a line of an exported file came from: the sign's rows in the
// export's order, the line's occurrence of the sign counting them.
ItemsWriter::Outcome ItemsWriter::ReplaceRendering(Held& held) {
  sqlite::Statement& rows = store_.Connection().Cached(
      "select rowid, itm_PhoneticSign from Items where itm_HebrSign = ? order by " +
      kOrderWithinSign);
  rows.BindText(1, held.values.sign);
  std::optional<std::int64_t> row;
  dataset::Value rendering;
  for (std::uint32_t seen = 0; seen <= held.occurrence && rows.Step(); ++seen) {
    row = rows.ColumnInteger(0);
    rendering = ColumnValue(rows, 1);
  }
  rows.Reset();
  if (!row) return Insert(held);
  if (rendering == held.values.rendering) return Outcome::Existing;
  std::optional<ItemsRow> before = Image(*row);
  sqlite::Statement& update =
      store_.Connection().Cached("update Items set itm_PhoneticSign = ? where rowid = ?");
  dataset::BindValue(update, 1, held.values.rendering);
  update.BindInteger(2, *row);
  update.Step();
  update.Reset();
  if (store_.Connection().Db().Changes() == 0) return Outcome::NotTaken;
  if (listener_) held.written = ItemsRowChange{std::move(before), Image(*row)};
  return Outcome::Replaced;
}

// Inside the write transaction, so the row found stays so until it is written.
ItemsWriter::Outcome ItemsWriter::RevertRow(Held& held) {
  const ItemsRowChange& change = held.change;
  const std::int64_t id = change.Id();
  std::optional<ItemsRow> now = ReadItemsRow(store_.Connection(), id);
  if (now != change.after) return Outcome::Refused;
  bool taken = true;
  if (!change.before)
    taken = DeleteItemsRow(store_.Connection(), id);
  else if (now)
    taken = OverwriteItemsRow(store_.Connection(), *change.before);
  else if (!InsertItemsRowUnlessPresent(store_.Connection(), *change.before))
    return NotPutBack(id, change.before->SignText());
  if (!taken) return Outcome::NotTaken;
  held.written = ItemsRowChange{std::move(now), change.before};
  return Outcome::Reverted;
}

// A rewrite is a revert from what was read to what is wanted; a new sign
// that another program stored meanwhile would make two rows no lookup tells
// apart, so the row then stays as it is.
ItemsWriter::Outcome ItemsWriter::RewriteRow(Held& held) {
  const std::string wantedSign = held.change.before->SignText();
  if (wantedSign != held.change.after->SignText() && Stored(wantedSign)) {
    const bool rowAsRead = ReadItemsRow(store_.Connection(), held.change.Id()) == held.change.after;
    return rowAsRead ? Outcome::SignTaken : Outcome::Refused;
  }
  switch (const Outcome rewritten = RevertRow(held)) {
    case Outcome::Reverted:
      return Outcome::Replaced;
    case Outcome::NotTaken:
      return rewritten;
    default:
      return Outcome::Refused;
  }
}

ItemsWriter::Outcome ItemsWriter::FillRow(Held& held) {
  std::optional<ItemsRow> now = ReadItemsRow(store_.Connection(), held.id);
  if (!now || now->values[ItemsRow::Sign] != dataset::Value(held.values.sign) ||
      now->values[ItemsRow::Rendering] != held.readRendering)
    return Outcome::Refused;
  ItemsRow filled = *now;
  filled.values[ItemsRow::Rendering] = held.rendering;
  if (!OverwriteItemsRow(store_.Connection(), filled)) return Outcome::NotTaken;
  if (listener_) held.written = ItemsRowChange{std::move(now), std::move(filled)};
  return Outcome::Replaced;
}

// Why a row to be put back did not go in: its own place taken is another
// program's doing; its sign in another row may be the user's own (a second
// row for a sign); else the file did not take it.
ItemsWriter::Outcome ItemsWriter::NotPutBack(std::int64_t id, std::string_view sign) {
  if (ReadItemsRow(store_.Connection(), id)) return Outcome::Refused;
  return Stored(sign) ? Outcome::SignHeld : Outcome::NotTaken;
}

bool ItemsWriter::Stored(std::string_view sign) {
  sqlite::Statement& stored =
      store_.Connection().Cached("select 1 from Items where itm_HebrSign = ?");
  stored.BindText(1, sign);
  const bool found = stored.Step();
  stored.Reset();
  return found;
}

// The clock's key, unless another program stamped a row with it.
std::string ItemsWriter::FreshKey() {
  sqlite::Statement& taken = store_.Connection().Cached("select 1 from Items where pkey = ?");
  for (;;) {
    std::string key = store_.NewKeyText();
    taken.BindText(1, key);
    const bool isTaken = taken.Step();
    taken.Reset();
    if (!isTaken) return key;
  }
}

void ItemsWriter::StoreCounter() {
  sqlite::Statement& update = store_.Connection().Cached(
      "update SleutelWaarden set LtsteWrde = ?1 where _id = (select _id from SleutelWaarden "
      "where NmTabel = ?2 order by LtsteWrde desc limit 1)");
  update.BindInteger(1, counter_);
  update.BindText(2, kCounter);
  update.Step();
  update.Reset();
  if (store_.Connection().Db().Changes() > 0) return;
  sqlite::Statement& insert =
      store_.Connection().Cached("insert into SleutelWaarden (LtsteWrde, NmTabel) values (?1, ?2)");
  insert.BindInteger(1, counter_);
  insert.BindText(2, kCounter);
  insert.Step();
  insert.Reset();
}

// Hands the sink everything before held_[heldCount] (all of it when that is
// the end), with the lines of the held rows and problems among it.
void ItemsWriter::Deliver(size_t heldCount) {
  const size_t end = heldCount < held_.size() ? held_[heldCount].at : lines_.size();
  std::string out;
  size_t from = delivered_;
  for (size_t i = 0; i < heldCount; ++i) {
    const Held& held = held_[i];
    out.append(lines_, from, held.at - from);
    from = held.at;
    if (held.kind == Held::Kind::Problem) {
      if (!out.empty()) sink_.lines(out);
      out.clear();
      sink_.problem(held.problem);
      continue;
    }
    AppendMessageText(out, held.values.sign);
    switch (held.outcome) {
      case Outcome::Added:
        ++counts_.added;
        out += TranslatedText("mapping", cns_MsgToegevoegd);
        break;
      case Outcome::Existing:
        ++counts_.existing;
        out += TranslatedText("mapping", cns_MsgBestaatAl);
        break;
      case Outcome::Replaced:
        ++counts_.replaced;
        out += TranslatedText("mapping", kMsgReplaced);
        break;
      case Outcome::Reverted:
        ++counts_.reverted;
        out += TranslatedText("mapping", kMsgReverted);
        break;
      case Outcome::Refused:
        ++counts_.refused;
        out += TranslatedText("mapping", kMsgRefused);
        break;
      case Outcome::SignHeld:
        ++counts_.signHeld;
        out += TranslatedText("mapping", kMsgSignHeld);
        break;
      case Outcome::SignTaken:
        ++counts_.refused;
        out += TranslatedText("mapping", kMsgSignTaken);
        break;
      case Outcome::NotTaken:
        ++counts_.refused;
        out += TranslatedText("mapping", kMsgNotTaken);
        break;
    }
    out += '\n';
    if (held.written && listener_) listener_->RowChanged(*held.written);
  }
  if (heldCount == 0) {
    if (end > from) sink_.lines(std::string_view(lines_).substr(from, end - from));
  } else {
    out.append(lines_, from, end - from);
    if (!out.empty()) sink_.lines(out);
  }
  held_.erase(held_.begin(), held_.begin() + std::ptrdiff_t(heldCount));
  DropDelivered(end);
}

// Text handed out stays in lines_ until it is most of it, so that each
// batch's delivery does not move all the text still waiting behind it.
void ItemsWriter::DropDelivered(size_t end) {
  delivered_ = end;
  if (delivered_ < lines_.size() / 2) return;
  lines_.erase(0, delivered_);
  for (Held& held : held_) held.at -= delivered_;
  delivered_ = 0;
}

// Ends the writer on a failed write (or the read of a look-up), with the
// file and the reason.
void ItemsWriter::Fail(const std::exception& error, Access access) {
  std::string reason = error.what();
  const auto* sqliteError = dynamic_cast<const sqlite::SqliteError*>(&error);
  if (sqliteError && (sqliteError->Code() & 0xFF) == SQLITE_BUSY)
    reason += HeldLongerThan(lockPatience_);
  Stop(Formatted(access == Access::Read ? Translated("mapping", "cannot read the database %1: %2")
                                        : Translated("mapping", "cannot write the database %1: %2"),
                 {store_.Connection().DatabaseName(), reason}));
}

// Ends the writer: the batch is undone, what came before it is reported,
// and `message` goes to the caller.
void ItemsWriter::Stop(const std::string& message) {
  failed_ = true;
  try {
    store_.Transaction().RollbackRetaining();
  } catch (const std::exception&) {
    // The first failure is the one the user must read.
  }
  const auto firstRow = std::find_if(held_.begin(), held_.end(), [](const Held& held) {
    return held.kind != Held::Kind::Problem && held.kind != Held::Kind::Found;
  });
  Deliver(size_t(firstRow - held_.begin()));
  held_.clear();
  lines_.clear();
  delivered_ = 0;
  rowsHeld_ = 0;
  throw WriteFailed(message);
}

}  // namespace mapping
