// The writer's reads-before-writes and the undo history below the windows,
// on a real file with a second connection as the other program.
#include "mapping/undo_history.h"

#include <gtest/gtest.h>

#include "data/datamodule.h"
#include "mapping/items_writer.h"
#include "mapping/rules_step.h"
#include "mapping/scheme.h"
#include "mapping/scheme_fill.h"
#include "platform/environment.h"
#include "support/database_fixture.h"

namespace {

const std::string alef = "\xD7\x90", bet = "\xD7\x91", gimel = "\xD7\x92", dalet = "\xD7\x93";

mapping::ItemsWriter::Sink Lines(std::string& out) {
  return {[&out](std::string_view lines) { out += lines; }, [](const std::string&) {}};
}

class WriterAndHistory : public DataModuleTest {
 protected:
  std::vector<std::vector<std::string>> Renderings() {
    return Probe().Rows("select itm_HebrSign, itm_PhoneticSign from Items order by _id");
  }
};

TEST_F(WriterAndHistory, AFillKeepsARowAnotherProgramChangedAfterItWasRead) {
  InsertSigns(DbPath(), {alef, bet, gimel});
  Probe().Exec("update Items set itm_PhoneticSign = '%'");
  TDatModMain& module = Module();
  const mapping::Scheme scheme = mapping::Scheme::Load(
      mapping::SchemeFilePath("sbl-simple", mapping::SchemeFolderIn(platform::ExecutableDir())));
  const mapping::FillPlan plan = mapping::PlanFill(module, scheme, false);
  ASSERT_EQ(plan.rows.size(), 3u);
  Probe().Exec("update Items set itm_PhoneticSign = 'theirs' where itm_HebrSign = '" + bet + "'");
  std::string lines;
  mapping::ItemsWriter writer(module, Lines(lines));
  const mapping::FillReport report = mapping::WriteFill(writer, plan);
  EXPECT_EQ(report.filled, 2u);
  EXPECT_EQ(report.kept, 1u);
  EXPECT_EQ(Renderings(),
            (std::vector<std::vector<std::string>>{{alef, ""}, {bet, "theirs"}, {gimel, "g"}}));
}

// A step of three rows, one of which another program changed since: the
// other two are taken back, that one stays as the other program left it and
// is named; redo does again only what was taken back.
TEST_F(WriterAndHistory, AnUndoTakesBackEveryRowButOneAnotherProgramChanged) {
  InsertSigns(DbPath(), {alef});
  TDatModMain& module = Module();
  mapping::UndoHistory history(module);
  {
    const ItemsStep step(module, "collect");
    std::string lines;
    mapping::ItemsWriter writer(module, Lines(lines));
    for (const std::string& sign : {alef, bet, gimel, dalet}) writer.Collect(sign);
  }
  ASSERT_EQ(history.UndoLabel(), "collect");
  Probe().Exec("update Items set itm_Title = 'theirs' where itm_HebrSign = '" + gimel + "'");
  const mapping::UndoHistory::Outcome undone = history.Undo();
  EXPECT_EQ(undone.rows, 2u);
  EXPECT_EQ(undone.refused, (std::vector<std::string>{gimel + mapping::kMsgRefused}));
  EXPECT_EQ(Probe().Rows("select itm_HebrSign from Items order by _id"),
            (std::vector<std::vector<std::string>>{{alef}, {gimel}}));
  EXPECT_FALSE(history.CanUndo());
  ASSERT_TRUE(history.CanRedo());
  EXPECT_EQ(history.Redo().rows, 2u);
  EXPECT_EQ(Probe().Rows("select itm_HebrSign from Items order by _id"),
            (std::vector<std::vector<std::string>>{{alef}, {bet}, {gimel}, {dalet}}));
  EXPECT_EQ(history.Undo().rows, 2u);
}

// A trigger of the file's own ignores the deletion of one row: the undo
// names it as not taken and counts only what the file took, so a redo does
// again only those.
TEST_F(WriterAndHistory, AnUndoTheFileDoesNotTakeIsNamedAndNotCounted) {
  TDatModMain& module = Module();
  mapping::UndoHistory history(module);
  {
    const ItemsStep step(module, "collect");
    std::string lines;
    mapping::ItemsWriter writer(module, Lines(lines));
    for (const std::string& sign : {alef, bet, gimel}) writer.Collect(sign);
  }
  Probe().Exec("create trigger keep_bet before delete on Items when old.itm_HebrSign = '" + bet +
               "' begin select raise(ignore); end");
  const mapping::UndoHistory::Outcome undone = history.Undo();
  EXPECT_EQ(undone.rows, 2u);
  EXPECT_EQ(undone.refused, (std::vector<std::string>{bet + mapping::kMsgNotTaken}));
  EXPECT_EQ(Probe().Rows("select itm_HebrSign from Items order by _id"),
            (std::vector<std::vector<std::string>>{{bet}}));
  ASSERT_TRUE(history.CanRedo());
  EXPECT_EQ(history.Redo().rows, 2u);
  EXPECT_EQ(Probe().Rows("select itm_HebrSign from Items order by _id"),
            (std::vector<std::vector<std::string>>{{alef}, {bet}, {gimel}}));
}

// Put back with its own keys, unless another program has collected the
// sign meanwhile: then that program's row stays the only one.
TEST_F(WriterAndHistory, ARowDeletedIsNotPutBackOverASignCollectedSince) {
  InsertSigns(DbPath(), {alef, bet});
  TDatModMain& module = Module();
  mapping::UndoHistory history(module);
  module.SQLQryItems.Locate("itm_HebrSign", bet);
  module.SQLQryItems.Delete();
  ASSERT_EQ(history.UndoLabel(), "deletion of row " + bet);
  Probe().Exec("insert into Items (_id, pkey, itm_HebrSign) values (99, 'theirs', '" + bet + "')");
  const mapping::UndoHistory::Outcome undone = history.Undo();
  EXPECT_EQ(undone.rows, 0u);
  EXPECT_TRUE(undone.refused.empty());  // its place is free: what is in the way is the sign
  EXPECT_EQ(undone.signHeld, (std::vector<std::string>{bet + mapping::kMsgSignHeld}));
  EXPECT_EQ(Probe().Rows("select _id, pkey from Items order by _id"),
            (std::vector<std::vector<std::string>>{{"10", "k0"}, {"99", "theirs"}}));
}

// A row whose own _id another program has given a row of its own since is
// that program's doing, and told as such.
TEST_F(WriterAndHistory, ARowDeletedWhosePlaceAnotherProgramTookIsRefused) {
  InsertSigns(DbPath(), {alef, bet});
  TDatModMain& module = Module();
  mapping::UndoHistory history(module);
  module.SQLQryItems.Locate("itm_HebrSign", bet);
  module.SQLQryItems.Delete();
  Probe().Exec("insert into Items (_id, pkey, itm_HebrSign) values (20, 'theirs', '" + gimel +
               "')");
  const mapping::UndoHistory::Outcome undone = history.Undo();
  EXPECT_EQ(undone.rows, 0u);
  EXPECT_EQ(undone.refused, (std::vector<std::string>{bet + mapping::kMsgRefused}));
  EXPECT_TRUE(undone.signHeld.empty());
  EXPECT_FALSE(history.CanUndo());
}

// After a backup was put back the file is no longer the one this run
// opened: no writer writes to it, an undo included.
TEST_F(WriterAndHistory, NothingIsUndoneOnceTheModuleRefusesWrites) {
  InsertSigns(DbPath(), {alef});
  TDatModMain& module = Module();
  mapping::UndoHistory history(module);
  module.SQLQryItems.Locate("itm_HebrSign", alef);
  module.SQLQryItems.Delete();
  module.RefuseWrites("restored");
  EXPECT_THROW(
      {
        try {
          history.Undo();
        } catch (const AppError& error) {
          EXPECT_STREQ(error.what(), "restored");
          throw;
        }
      },
      AppError);
  EXPECT_EQ(Probe().Value("select count(*) from Items"), "0");
  EXPECT_TRUE(history.CanUndo());  // still there for a run that may write
}

// The rules as the database holds them: "(none)" without, else source and text.
std::string RulesInFile(SqlProbe probe) {
  const auto rows = probe.Rows(
      "select stng_TextVal, stng_MemoVal from TheSettings where stng_Nm = 'ContextRules'");
  std::string held;
  for (const auto& row : rows) held += "[" + row[0] + "] " + row[1];
  return rows.empty() ? "(none)" : held;
}

// A change of the rules alone is a step: undone to no rules and to the rules
// before, redone to those after.
TEST_F(WriterAndHistory, AChangeOfTheRulesIsUndoneAndRedone) {
  TDatModMain& module = Module();
  mapping::UndoHistory history(module);
  mapping::StoreRulesAsStep(module, "new rule 1", StoredRules{"mine", "when shewa then silent"});
  mapping::StoreRulesAsStep(module, "change of rule 1",
                            StoredRules{"mine", "when dagesh then double"});
  ASSERT_EQ(history.UndoLabel(), "change of rule 1");
  mapping::UndoHistory::Outcome undone = history.Undo();
  EXPECT_TRUE(undone.rules);
  EXPECT_EQ(undone.rows, 0u);
  EXPECT_EQ(RulesInFile(Probe()), "[mine] when shewa then silent");
  history.Undo();
  EXPECT_EQ(RulesInFile(Probe()), "(none)");
  EXPECT_FALSE(history.CanUndo());
  history.Redo();
  EXPECT_EQ(RulesInFile(Probe()), "[mine] when shewa then silent");
  history.Redo();
  EXPECT_EQ(RulesInFile(Probe()), "[mine] when dagesh then double");
  mapping::StoreRulesAsStep(module, "deletion of rule 1", std::nullopt);
  EXPECT_EQ(RulesInFile(Probe()), "(none)");
  EXPECT_FALSE(history.CanRedo());
  history.Undo();
  EXPECT_EQ(RulesInFile(Probe()), "[mine] when dagesh then double");
}

// Rows and rules stored within one step are taken back together, the rules
// to what they were before the step's first store; rules another program
// changed since stay, and the rows are taken back all the same.
TEST_F(WriterAndHistory, RowsAndRulesOfOneStepGoBackTogether) {
  TDatModMain& module = Module();
  StoreRules(module, StoredRules{"old", "when shewa then silent"});
  mapping::UndoHistory history(module);
  {
    const ItemsStep step(module, "fill from sbl-academic");
    {
      std::string lines;
      mapping::ItemsWriter writer(module, Lines(lines));
      writer.Collect(alef);
    }
    mapping::StoreRulesAsStep(module, "rules",
                              StoredRules{"sbl-academic", "when mappiq then double"});
    mapping::StoreRulesAsStep(module, "rules",
                              StoredRules{"sbl-academic", "when dagesh then double"});
  }
  ASSERT_EQ(history.UndoLabel(), "fill from sbl-academic");
  EXPECT_EQ(history.Undo().rows, 1u);
  EXPECT_EQ(Probe().Value("select count(*) from Items"), "0");
  EXPECT_EQ(RulesInFile(Probe()), "[old] when shewa then silent");
  history.Redo();
  Probe().Exec("update TheSettings set stng_MemoVal = 'theirs' where stng_Nm = 'ContextRules'");
  const mapping::UndoHistory::Outcome undone = history.Undo();
  EXPECT_EQ(undone.rows, 1u);
  EXPECT_FALSE(undone.rules);
  EXPECT_EQ(undone.refused, (std::vector<std::string>{mapping::kMsgRulesRefused}));
  EXPECT_EQ(RulesInFile(Probe()), "[sbl-academic] theirs");
  EXPECT_EQ(Probe().Value("select count(*) from Items"), "0");
  // What was taken back can be done again: the row, not the rules.
  ASSERT_TRUE(history.CanRedo());
  history.Redo();
  EXPECT_EQ(Probe().Value("select count(*) from Items"), "1");
  EXPECT_EQ(RulesInFile(Probe()), "[sbl-academic] theirs");
}

}  // namespace
