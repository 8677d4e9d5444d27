#include "mapping/sign_search.h"

#include <functional>
#include <map>
#include <optional>

#include "common/text_codec.h"
#include "data/datamodule.h"
#include "engine/rendering_join.h"
#include "engine/ruled_words.h"
#include "engine/sign_walk.h"
#include "mapping/rules_file.h"

namespace {

// Renders each sign through one search of the Items query, on the text's
// UTF-8 bytes as the query holds its signs: nothing is converted per sign.
// A rendering joins the text before it as the converter's does. Through
// rules, every sign is still searched as it comes, so that the row of the
// last sign found is current at the end, and its rendering kept for the rule
// layer, which asks only for the words it rules.
class ItemsSearch {
 public:
  static constexpr bool kKeepsSkips = true;

  ItemsSearch(TDatModMain& module, engine::ContextRules* rules)
      : items_(module.SQLQryItems),
        sign_(module.SQLQryItemsitm_HebrSign),
        rendering_(module.SQLQryItemsitm_PhoneticSign) {
    if (rules) ruled_.emplace(*rules, [this](std::string_view sign) { return Found(sign); });
  }
  ItemsSearch(const ItemsSearch&) = delete;
  ItemsSearch& operator=(const ItemsSearch&) = delete;

  void Sign(std::string_view sign) {
    if (!items_.LocateText(sign_, sign)) {
      if (ruled_) return Rule(sign, "#");
      result_ += '#';
      return;
    }
    const dataset::Value& rendering = rendering_.GetValue();
    if (const auto* text = std::get_if<std::string>(&rendering))
      Render(sign, *text);
    else
      Render(sign, dataset::ValueText(rendering));
  }
  void Skip(std::string_view skips) {
    EndWord();
    result_ += skips;
  }
  void EndWord() {
    if (ruled_) ruled_->EndWord(*this);
  }
  const std::string& Result() const { return result_; }

  // The result as PutRendering extends it.
  std::string_view Text() const { return result_; }
  void Truncate(size_t size) { result_.resize(size); }
  void Put(std::string_view piece) { result_ += piece; }

 private:
  void Render(std::string_view sign, std::string_view rendering) {
    if (ruled_)
      Rule(sign, rendering);
    else
      engine::PutRendering(*this, rendering);
  }
  void Rule(std::string_view sign, std::string_view rendering) {
    if (!found_.contains(sign)) found_.emplace(sign, rendering);
    ruled_->Sign(sign, *this);
  }
  std::string_view Found(std::string_view sign) const { return found_.find(sign)->second; }

  dataset::Query& items_;
  const dataset::Field& sign_;
  const dataset::Field& rendering_;
  std::optional<engine::RuledWords> ruled_;
  std::map<std::string, std::string, std::less<>> found_;  // each sign's rendering
  std::string result_;
};

// The table's context rules, read from the file the module has open.
std::optional<engine::ContextRules> TableRules(TDatModMain& module) {
  std::optional<mapping::RulesText> rules = mapping::ReadTableRules(module);
  if (!rules) return std::nullopt;
  return engine::ContextRules(rules->EngineRules());
}

}  // namespace

std::u16string SearchSigns(TDatModMain& module, std::u16string_view text) {
  // Bound controls and the link query follow the current row once, at the end.
  const dataset::ControlsDisabled quiet(module.SQLQryItems);
  const std::string utf8 = Utf16ToUtf8(text);
  std::optional<engine::ContextRules> rules = TableRules(module);
  ItemsSearch search(module, rules ? &*rules : nullptr);
  engine::SignWalk<engine::Utf8Units, ItemsSearch> walk(search);
  walk.Feed(utf8);
  walk.Finish();
  search.EndWord();
  return Utf8ToUtf16(search.Result());
}
