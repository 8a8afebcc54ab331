// Feeds arbitrary set-up strings to the ranked template. A string that fails must leave
// the template exactly as the previous good parse left it; one that succeeds must lay
// exactly what the parser read, on the board, each cell once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <utility>

#include "content/ranked_level_data.h"

namespace {

bool SameLists(const tavlo::LevelData& a, const tavlo::LevelData& b) {
  if (a.Parameters.size() != b.Parameters.size() || a.Traps.size() != b.Traps.size()) return false;
  for (size_t i = 0; i < a.Parameters.size(); ++i) {
    const auto &p = a.Parameters[i], &q = b.Parameters[i];
    if (p.X != q.X || p.Y != q.Y || p.Type != q.Type || p.IsWhite != q.IsWhite) return false;
  }
  for (size_t i = 0; i < a.Traps.size(); ++i) {
    const auto &p = a.Traps[i], &q = b.Traps[i];
    if (p.x != q.x || p.y != q.y || p.Template != q.Template) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static tavlo::TrapTemplate pit, mud;
  tavlo::RankedLevelData ranked;
  ranked.trapsTemplate = {&pit, nullptr, &mud};
  // A first, good parse, so a failure has something to leave alone.
  if (!ranked.ParseRankedData("base,3,4041,4740,0101,1,332")) std::abort();
  const tavlo::LevelData before = ranked.emptyData;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const tavlo::SetupParse parse = tavlo::ParseBoardSetup(text, ranked.trapsTemplate);
  if (parse.error) (void)parse.error->ToString();
  auto result = ranked.ParseRankedData(text);
  if (!result) {
    if (!SameLists(ranked.emptyData, before)) std::abort();
    return 0;
  }
  if (!parse.ok() || result.value() != &ranked.emptyData) std::abort();
  std::set<std::pair<int, int>> pieces, traps;
  for (const auto& p : ranked.emptyData.Parameters) {
    if (p.X < 0 || p.X > 7 || p.Y < 0 || p.Y > 7 || static_cast<int>(p.Type) > 5) std::abort();
    if (!pieces.emplace(p.X, p.Y).second) std::abort();
  }
  for (const auto& t : ranked.emptyData.Traps) {
    if (t.x < 0 || t.x > 7 || t.y < 0 || t.y > 7 || !t.Template) std::abort();
    if (!traps.emplace(t.x, t.y).second) std::abort();
  }
  return 0;
}
