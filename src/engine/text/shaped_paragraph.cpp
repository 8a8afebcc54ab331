/*
 * Turns one paragraph into runs of positioned glyphs measured in ems. ShapeParagraph gives each
 * code point a bidi level, a script and a font, cuts a run wherever one of the three changes, and
 * has HarfBuzz shape each run. Advances and cluster starts are then gathered per code point, so
 * lines can be wrapped at any size without shaping again.
 */
#include "engine/text/shaped_paragraph.h"

#include <fribidi.h>
#include <hb.h>

#include "engine/text/line_breaks.h"

namespace tavlo::text {
namespace {

bool IsNeutral(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

// Format characters count as marks here, so a zero-width joiner stays in the font of the character
// before it and does not cut the run.
bool IsMark(hb_unicode_funcs_t* funcs, char32_t cp) {
  const auto category = hb_unicode_general_category(funcs, cp);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_FORMAT;
}

std::vector<uint8_t> BidiLevels(std::span<const char32_t> text, uint8_t& baseLevel) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiChar> chars(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  fribidi_get_bidi_types(chars.data(), length, types.data());
  fribidi_get_bracket_types(chars.data(), length, types.data(), brackets.data());
  FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
  // Zero means failure; the whole paragraph is then treated as left-to-right.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                          levels.data()) == 0) {
    levels.assign(text.size(), 0);
    direction = FRIBIDI_PAR_LTR;
  }
  baseLevel = FRIBIDI_IS_RTL(direction) ? 1 : 0;
  return std::vector<uint8_t>(levels.begin(), levels.end());
}

}  // namespace

ShapedParagraph ShapeParagraph(std::span<const char32_t> text, std::span<Font* const> chain,
                               const std::string& language) {
  ShapedParagraph out;
  out.text.assign(text.begin(), text.end());
  const size_t n = text.size();
  out.advance.assign(n, 0.0f);
  out.clusterStart.assign(n, false);
  out.breakBefore = FindLineBreaks(text);
  // The arrays above already have one entry per code point, so a caller can index them even when
  // there are no runs.
  if (n == 0 || chain.empty()) return out;

  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  const std::vector<uint8_t> levels = BidiLevels(text, out.baseLevel);

  // Scripts, with neutral characters taking the script around them.
  std::vector<hb_script_t> scripts(n);
  // In "(a b" the space takes Latin from the a, and the bracket, still neutral after this pass,
  // takes it in the backward pass. Text with no real script, such as digits alone, stays neutral.
  hb_script_t last = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < n; ++i) {
    const hb_script_t s = hb_unicode_script(unicode, text[i]);
    if (!IsNeutral(s)) last = s;
    scripts[i] = IsNeutral(s) ? last : s;
  }
  for (size_t i = n; i-- > 0;) {  // leading neutrals take the first real script
    if (IsNeutral(scripts[i]) && i + 1 < n) scripts[i] = scripts[i + 1];
  }

  // Fonts: the first in the chain that covers the character.
  std::vector<Font*> fonts(n, nullptr);
  for (size_t i = 0; i < n; ++i) {
    const char32_t cp = text[i];
    const bool neutral = IsNeutral(hb_unicode_script(unicode, cp));
    // Spaces and punctuation stay in the previous font if it has them, which avoids needless runs.
    // Marks stay there regardless, because a mark shaped apart from its base could not be
    // positioned on it. The previous entry is never null, as each step ends by setting a font.
    if (i > 0 && (IsMark(unicode, cp) || neutral) &&
        (fonts[i - 1]->HasGlyph(cp) || IsMark(unicode, cp))) {
      fonts[i] = fonts[i - 1];
      continue;
    }
    for (Font* font : chain) {
      if (font->HasGlyph(cp)) {
        fonts[i] = font;
        break;
      }
    }
    if (!fonts[i]) {
      // Invisible format characters (joiners, direction marks) need no glyph.
      if (hb_unicode_general_category(unicode, cp) != HB_UNICODE_GENERAL_CATEGORY_FORMAT)
        out.missing.push_back(cp);
      fonts[i] = i > 0 ? fonts[i - 1] : chain.front();  // its missing-glyph box shows
    }
  }

  hb_buffer_t* buffer = hb_buffer_create();
  const hb_language_t hbLanguage =
      language.empty() ? hb_language_get_default() : hb_language_from_string(language.c_str(), -1);
  const auto* chars = reinterpret_cast<const uint32_t*>(text.data());
  size_t begin = 0;
  while (begin < n) {
    size_t end = begin + 1;
    while (end < n && fonts[end] == fonts[begin] && scripts[end] == scripts[begin] &&
           levels[end] == levels[begin])
      ++end;
    ShapedRun run;
    run.begin = static_cast<uint32_t>(begin);
    run.end = static_cast<uint32_t>(end);
    run.level = levels[begin];
    run.font = fonts[begin];
    hb_buffer_clear_contents(buffer);
    // The whole paragraph goes in as context, so letters join across run boundaries.
    hb_buffer_add_utf32(buffer, chars, static_cast<int>(n), static_cast<unsigned>(begin),
                        static_cast<int>(end - begin));
    hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, scripts[begin]);
    hb_buffer_set_language(buffer, hbLanguage);
    hb_shape(run.font->hb(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    // Font units become ems: an advance of 1024 in a font of 2048 units per em is 0.5, or 10
    // pixels at size 20.
    const float perUnit = 1.0f / run.font->unitsPerEm();
    run.glyphs.reserve(count);
    for (unsigned g = 0; g < count; ++g) {
      ShapedGlyph glyph;
      glyph.glyphId = infos[g].codepoint;
      // HarfBuzz numbers clusters from the start of the text passed in, which is the whole
      // paragraph, so the value indexes the paragraph's arrays directly.
      glyph.cluster = infos[g].cluster;
      glyph.advance = static_cast<float>(positions[g].x_advance) * perUnit;
      glyph.xOffset = static_cast<float>(positions[g].x_offset) * perUnit;
      glyph.yOffset = static_cast<float>(positions[g].y_offset) * perUnit;
      // Several glyphs of one cluster add up on its first code point. An "fi" ligature on code
      // points 4 and 5 puts its full advance on 4, while 5 keeps 0 and no cluster start, so no
      // line can break inside it.
      out.advance[glyph.cluster] += glyph.advance;
      out.clusterStart[glyph.cluster] = true;
      run.glyphs.push_back(glyph);
    }
    out.runs.push_back(std::move(run));
    begin = end;
  }
  hb_buffer_destroy(buffer);
  return out;
}

}  // namespace tavlo::text
