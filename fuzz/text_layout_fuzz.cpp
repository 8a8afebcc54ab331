// Lays out arbitrary bytes with styles taken from the input: no crash, no hang, and every
// placed glyph has a mask, whatever the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/text/native_text_engine.h"

// The first three bytes choose the style and box, and the rest is the text. Two of them serve
// twice: a first byte of 70 gives size 4 + 70 % 64 = 10 and a box height of 70.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One engine serves all inputs of the process, so its caches carry over from one input to the
  // next.
  static std::unique_ptr<tavlo::text::NativeTextEngine> engine = [] {
    auto created = tavlo::text::NativeTextEngine::Create();
    if (!created) std::abort();
    return std::move(created.value());
  }();
  if (size < 3) return 0;
  tavlo::text::TextStyle style;
  style.size = 4.0f + static_cast<float>(data[0] % 64);
  style.wrap = (data[1] & 1) != 0;
  style.shrinkToFit = (data[1] & 2) != 0;
  style.bold = (data[1] & 4) != 0;
  style.naturalAlign = (data[1] & 8) != 0;
  // The remainder keeps the cast within 0 to 2: a high nibble of 5 gives 2.
  style.hAlign = static_cast<tavlo::text::HAlign>((data[1] >> 4) % 3);
  static const char* kLanguages[] = {"", "ja", "zh-TW", "ar", "hi", "ko"};
  style.language = kLanguages[data[2] % 6];
  const tavlo::Vec2 box{static_cast<float>(data[2]), static_cast<float>(data[0])};
  const std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
  const tavlo::text::TextLayout layout = engine->Layout(text, box, style);
  for (const auto& glyph : layout.glyphs)
    if (!glyph.mask || glyph.mask->width <= 0) std::abort();
  return 0;
}
