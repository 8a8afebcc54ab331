// Every interface language laid out and drawn, so a person can look at the picture, and
// checks that each one comes out drawn with the right fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gfx/png.h"
#include "text_test_support.h"

namespace tavlo::text {
namespace {

struct Sentence {
  const char* language;
  const char* text;
};

constexpr Sentence kSentences[] = {
    {"en", "Move any ready piece at any moment."},
    {"fr", "Déplacez n’importe quelle pièce prête, à tout moment."},
    {"it", "Muovi qualsiasi pezzo pronto in qualsiasi momento."},
    {"de", "Ziehe jede bereite Figur – jederzeit, ohne Wartezüge."},
    {"es", "¡Mueve cualquier pieza lista en cualquier momento!"},
    {"ru", "Ходите любой готовой фигурой в любой момент."},
    {"zh-TW", "隨時移動任何準備好的棋子。"},
    {"zh-CN", "随时移动任何准备好的棋子。"},
    {"tr", "Hazır olan her taşı istediğin an oynat."},
    {"pt-BR", "Mova qualquer peça pronta a qualquer momento."},
    {"ko", "준비된 말은 언제든지 움직일 수 있습니다."},
    {"ja", "準備ができた駒はいつでも動かせます。"},
    {"hi", "किसी भी क्षण कोई भी तैयार मोहरा चलें।"},
    {"ar", "حرّك أي قطعة جاهزة في أي لحظة."},
    {"id", "Gerakkan bidak mana pun yang siap kapan saja."},
};

class LanguagesTest : public TextTest {};

TEST_F(LanguagesTest, EverySentenceIsDrawnWithoutMissingGlyphs) {
  constexpr int kWidth = 720;
  constexpr int kRow = 64;
  gfx::ImageRGBA image = Blank(kWidth, kRow * static_cast<int>(std::size(kSentences)), 250);
  int row = 0;
  for (const Sentence& s : kSentences) {
    SCOPED_TRACE(s.language);
    TextStyle style;
    style.size = 30;
    style.language = s.language;
    style.hAlign = HAlign::Left;
    style.wrap = false;
    style.shrinkToFit = true;
    style.minSize = 12;
    // Right-to-left text reads from the right edge.
    if (std::string(s.language) == "ar") style.hAlign = HAlign::Right;
    const TextLayout layout = engine().Layout(s.text, {kWidth - 20.0f, kRow - 4.0f}, style);
    EXPECT_EQ(layout.missingGlyphs, 0);
    EXPECT_EQ(layout.lineCount, 1);
    EXPECT_GT(layout.glyphs.size(), 8u);
    EXPECT_LE(layout.width, kWidth - 20.0f);
    Composite(image, layout, 10, row * kRow + 2, 20, 20, 60);
    ++row;
  }
  const std::filesystem::path dir = TAVLO_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  const Status written = gfx::WritePng((dir / "text_languages.png").string(), image);
  EXPECT_TRUE(written.ok()) << written.message();
}

}  // namespace
}  // namespace tavlo::text
