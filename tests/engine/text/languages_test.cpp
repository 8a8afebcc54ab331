// Every interface language laid out and drawn, so a person can look at the picture, and
// checks that each one comes out drawn with the right fonts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/gfx/png.h"
#include "text_test_support.h"

namespace tavlo::text {
namespace {

// One row of the picture: the language tag given to the style, and the text drawn in it.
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

// Draws one picture per weight with a row for each language, and checks each layout on the way.
// The picture is written even when an EXPECT has failed, so the fault can be looked at.
TEST_F(LanguagesTest, EverySentenceIsDrawnWithoutMissingGlyphs) {
  constexpr int kWidth = 720;
  constexpr int kRow = 64;
  for (bool bold : {false, true}) {
    SCOPED_TRACE(bold ? "bold" : "regular");
    // Fifteen sentences at 64 pixels each make an image 960 pixels high.
    gfx::ImageRGBA image = Blank(kWidth, kRow * static_cast<int>(std::size(kSentences)), 250);
    int row = 0;
    for (const Sentence& s : kSentences) {
      SCOPED_TRACE(s.language);
      TextStyle style;
      style.size = 30;
      style.bold = bold;
      style.language = s.language;
      style.hAlign = HAlign::Left;
      style.naturalAlign = true;  // Arabic reads from the right edge
      style.wrap = false;
      // With wrapping off, a sentence too long at size 30 gets smaller, down to 12 at the least,
      // instead of taking a second line.
      style.shrinkToFit = true;
      style.minSize = 12;
      // The box is 700 by 60 in a row of 720 by 64, which leaves 10 pixels at either side and 2
      // above and below.
      const TextLayout layout = engine().Layout(s.text, {kWidth - 20.0f, kRow - 4.0f}, style);
      EXPECT_EQ(layout.missingGlyphs, 0);
      EXPECT_EQ(layout.lineCount, 1);
      // An empty layout has no missing glyphs either, so this makes sure that something was really
      // laid out.
      EXPECT_GT(layout.glyphs.size(), 8u);
      EXPECT_LE(layout.width, kWidth - 20.0f);
      Composite(image, layout, 10, row * kRow + 2, 20, 20, 60);
      ++row;
    }
    const std::filesystem::path dir = TAVLO_TEST_OUTPUT_DIR;
    std::filesystem::create_directories(dir);
    // Two names, so the bold picture does not overwrite the regular one.
    const std::string name = bold ? "text_languages_bold.png" : "text_languages.png";
    const Status written = gfx::WritePng((dir / name).string(), image);
    EXPECT_TRUE(written.ok()) << written.message();
  }
}

// A one-line label in a box with a little room over the interface font's line keeps its
// size in every language, and its glyphs stay inside the box: a script whose font declares
// very tall lines must not come out smaller than the others.
TEST_F(LanguagesTest, AOneLineLabelSizedForLatinKeepsItsSizeInEveryScript) {
  TextStyle latin;
  latin.size = 40;
  latin.wrap = false;
  // The yardstick is the line height of a Latin label at size 40, measured in a roomy box with no
  // shrinking.
  const float latinLine = engine().Layout("Menu", {1000, 1000}, latin).lines.at(0).height;
  for (const Sentence& s : kSentences) {
    SCOPED_TRACE(s.language);
    TextStyle style = latin;
    style.language = s.language;
    style.shrinkToFit = true;
    style.minSize = 10;
    // The width is generous so that height is the limit being tested. If the Latin line were 50
    // high, the box would be 70, and a script must fit in that without going below size 40.
    const Vec2 box{2000.0f, latinLine * 1.4f};
    const TextLayout layout = engine().Layout(s.text, box, style);
    EXPECT_EQ(layout.usedSize, 40.0f);
    for (const PlacedGlyph& g : layout.glyphs) {
      // One pixel of slack at the top and bottom allows for the rounding of glyph bitmaps.
      EXPECT_GE(g.y, -1.0f);
      EXPECT_LE(g.y + static_cast<float>(g.mask->height), box.y + 1.0f);
    }
  }
}

// Draws a one-pixel frame just outside the given box, so the box's own pixels stay free for the
// text.
void Outline(gfx::ImageRGBA& image, int x0, int y0, int w, int h) {
  auto put = [&](int x, int y) {
    // Parts of the frame that fall outside the image are skipped, so a box at the very edge writes
    // no stray memory.
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    // Four bytes per pixel, rows one after another: in an image 660 wide, x = 3 and y = 2 give (2
    // * 660 + 3) * 4 = 5292. The sums are done in size_t to avoid int overflow.
    uint8_t* d = &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) +
                              static_cast<size_t>(x)) *
                             4];
    d[0] = 230;
    d[1] = 80;
    d[2] = 80;
    d[3] = 255;
  };
  // Both ends are included so the corners are covered: x0 = 20 and w = 300 draw columns 19 to 320
  // around the interior 20 to 319.
  for (int x = x0 - 1; x <= x0 + w; ++x) {
    put(x, y0 - 1);
    put(x, y0 + h);
  }
  for (int y = y0 - 1; y <= y0 + h; ++y) {
    put(x0 - 1, y);
    put(x0 + w, y);
  }
}

// Four paragraphs with different alignments are laid out in equal boxes and drawn in a two by two
// grid, with the frames making the alignment visible in the picture.
TEST_F(LanguagesTest, WrappedParagraphsInTheirBoxes) {
  struct Box {
    const char* language;
    const char* text;
    HAlign h;
    VAlign v;
    bool shrink;
  };
  const Box boxes[] = {
      {"en", "Each side moves any ready piece at any moment.\nPieces wait out a cooldown.",
       HAlign::Left, VAlign::Top, false},
      {"ja", "準備ができた駒はいつでも動かせます。駒はそれぞれの速さで進みます。", HAlign::Center,
       VAlign::Middle, false},
      {"ar", "حرّك أي قطعة جاهزة في أي لحظة، وكل قطعة تسير بسرعتها الخاصة (3 خلايا).", HAlign::Right,
       VAlign::Bottom, false},
      {"hi", "किसी भी क्षण कोई भी तैयार मोहरा चलें। हर मोहरा अपनी गति से चलता है।", HAlign::Center,
       VAlign::Middle, true},
  };
  constexpr int kBoxW = 300;
  constexpr int kBoxH = 150;
  // Two boxes and three gaps of 20 each way: 660 by 360 pixels.
  gfx::ImageRGBA image = Blank(2 * kBoxW + 60, 2 * kBoxH + 60, 250);
  for (size_t i = 0; i < std::size(boxes); ++i) {
    const Box& b = boxes[i];
    SCOPED_TRACE(b.language);
    TextStyle style;
    // The shrinking box starts from a large size to give the fitting something to do; the others
    // stay at 22.
    style.size = b.shrink ? 40 : 22;
    style.language = b.language;
    style.hAlign = b.h;
    style.vAlign = b.v;
    style.shrinkToFit = b.shrink;
    const TextLayout layout =
        engine().Layout(b.text, {static_cast<float>(kBoxW), static_cast<float>(kBoxH)}, style);
    EXPECT_EQ(layout.missingGlyphs, 0);
    EXPECT_GE(layout.lineCount, 2);
    // Column from i % 2 and row from i / 2: box 3 lands at x0 = 20 + 320 = 340 and y0 = 20 + 170 =
    // 190.
    const int x0 = 20 + static_cast<int>(i % 2) * (kBoxW + 20);
    const int y0 = 20 + static_cast<int>(i / 2) * (kBoxH + 20);
    // The frame goes first, so ink that overhangs the box is drawn on top of it and can be seen.
    Outline(image, x0, y0, kBoxW, kBoxH);
    Composite(image, layout, x0, y0, 20, 20, 60);
  }
  const std::filesystem::path dir = TAVLO_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  const Status written = gfx::WritePng((dir / "text_wrapping.png").string(), image);
  EXPECT_TRUE(written.ok()) << written.message();
}

}  // namespace
}  // namespace tavlo::text
