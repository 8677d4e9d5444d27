#include "mapping/sign_search.h"

#include "common/text_codec.h"
#include "data/datamodule.h"
#include "engine/rendering_join.h"
#include "engine/sign_walk.h"

namespace {

// Renders each sign through one search of the Items query, on the text's
// UTF-8 bytes as the query holds its signs: nothing is converted per sign.
// A rendering joins the text before it as the converter's does.
class ItemsSearch {
 public:
  static constexpr bool kKeepsSkips = true;

  explicit ItemsSearch(TDatModMain& module)
      : items_(module.SQLQryItems),
        sign_(module.SQLQryItemsitm_HebrSign),
        rendering_(module.SQLQryItemsitm_PhoneticSign) {}

  void Sign(std::string_view sign) {
    if (!items_.LocateText(sign_, sign)) {
      result_ += '#';
      return;
    }
    const dataset::Value& rendering = rendering_.GetValue();
    if (const auto* text = std::get_if<std::string>(&rendering))
      engine::PutRendering(*this, *text);
    else
      engine::PutRendering(*this, dataset::ValueText(rendering));
  }
  void Skip(std::string_view skips) { result_ += skips; }
  const std::string& Result() const { return result_; }

  // The result as PutRendering extends it.
  std::string_view Text() const { return result_; }
  void Truncate(size_t size) { result_.resize(size); }
  void Put(std::string_view piece) { result_ += piece; }

 private:
  dataset::Query& items_;
  const dataset::Field& sign_;
  const dataset::Field& rendering_;
  std::string result_;
};

}  // namespace

std::u16string SearchSigns(TDatModMain& module, std::u16string_view text) {
  // Bound controls and the link query follow the current row once, at the end.
  const dataset::ControlsDisabled quiet(module.SQLQryItems);
  const std::string utf8 = Utf16ToUtf8(text);
  ItemsSearch search(module);
  engine::SignWalk<engine::Utf8Units, ItemsSearch> walk(search);
  walk.Feed(utf8);
  walk.Finish();
  return Utf8ToUtf16(search.Result());
}
