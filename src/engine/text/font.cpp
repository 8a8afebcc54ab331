/*
 * Opens one font file for two libraries at once and turns single glyphs into coverage masks.
 * Font::Open loads the file into a blob that both the FreeType face and the HarfBuzz face read,
 * then takes the vertical metrics from HarfBuzz. Rasterize works on the FreeType face alone, which
 * remembers its last size between calls.
 */
#include "engine/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <cstring>

namespace tavlo::text {

Result<std::shared_ptr<FreeTypeLibrary>> FreeTypeLibrary::Create() {
  std::shared_ptr<FreeTypeLibrary> lib(new FreeTypeLibrary());
  if (FT_Init_FreeType(&lib->library_) != 0)
    return Result<std::shared_ptr<FreeTypeLibrary>>::Error("text: FreeType failed to start");
  return lib;
}

FreeTypeLibrary::~FreeTypeLibrary() {
  if (library_) FT_Done_FreeType(library_);
}

// Each early return drops the half-built font, and its destructor releases just the handles that
// were set.
Result<std::unique_ptr<Font>> Font::Open(std::shared_ptr<FreeTypeLibrary> library,
                                         const FontFile& file, std::string name) {
  using Out = Result<std::unique_ptr<Font>>;
  std::unique_ptr<Font> font(new Font());
  font->library_ = std::move(library);
  font->name_ = std::move(name);
  font->blob_ = hb_blob_create_from_file_or_fail(file.path.c_str());
  if (!font->blob_) return Out::Error("text: cannot read the font file " + file.path);
  unsigned length = 0;
  const char* data = hb_blob_get_data(font->blob_, &length);
  // FreeType reads this memory in place without copying it, so the blob has to outlive the face.
  if (FT_New_Memory_Face(font->library_->get(), reinterpret_cast<const FT_Byte*>(data),
                         static_cast<FT_Long>(length), file.faceIndex, &font->ftFace_) != 0) {
    font->ftFace_ = nullptr;
    return Out::Error("text: " + file.path + " (face " + std::to_string(file.faceIndex) +
                      ") is not a font FreeType can read");
  }
  if (!FT_IS_SCALABLE(font->ftFace_))
    return Out::Error("text: " + file.path + " has no outlines; only scalable fonts are used");
  font->hbFace_ = hb_face_create(font->blob_, static_cast<unsigned>(file.faceIndex));
  font->hbFont_ = hb_font_create(font->hbFace_);
  const int upem = static_cast<int>(hb_face_get_upem(font->hbFace_));
  // With the scale equal to the em, HarfBuzz answers in font units. In a font of 1000 units per
  // em, an ascender of 800 becomes 0.8 below, and a descender of -200 becomes 0.2.
  hb_font_set_scale(font->hbFont_, upem, upem);
  font->unitsPerEm_ = static_cast<float>(upem);

  hb_font_extents_t extents{};
  hb_font_get_h_extents(font->hbFont_, &extents);
  font->metrics_.ascender = static_cast<float>(extents.ascender) / font->unitsPerEm_;
  font->metrics_.descender = static_cast<float>(-extents.descender) / font->unitsPerEm_;
  font->metrics_.lineGap = static_cast<float>(extents.line_gap) / font->unitsPerEm_;
  return font;
}

Font::~Font() {
  // The face goes before the blob it reads from. The library_ member is released only after this
  // body, so FreeType is still running here.
  if (ftFace_) FT_Done_Face(ftFace_);
  if (hbFont_) hb_font_destroy(hbFont_);
  if (hbFace_) hb_face_destroy(hbFace_);
  if (blob_) hb_blob_destroy(blob_);
}

bool Font::HasGlyph(char32_t cp) const {
  hb_codepoint_t glyph = 0;
  return hb_font_get_nominal_glyph(hbFont_, cp, &glyph) != 0;
}

// An empty result stands for a glyph without ink and for a failure alike. The call changes the
// size and glyph slot of the shared face, so calls on one font must not overlap.
GlyphBitmap Font::Rasterize(uint32_t glyphId, float size, int subpixel) {
  GlyphBitmap out;
  if (size != currentSize_) {
    // FreeType counts in 64ths, and at 72 dpi a point is a pixel: size 12.3 gives 787.2, rounded
    // to 787.
    if (FT_Set_Char_Size(ftFace_, 0, static_cast<FT_F26Dot6>(size * 64.0f + 0.5f), 72, 72) != 0)
      return out;
    // Noted only after success, so a size that failed is tried again next time.
    currentSize_ = size;
  }
  // Light hinting snaps only vertically, so the shaped (unhinted) advances stay right.
  if (FT_Load_Glyph(ftFace_, glyphId, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return out;
  FT_GlyphSlot slot = ftFace_->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE || slot->outline.n_points == 0) return out;
  // A quarter pixel is 16 of FreeType's 64ths, so a subpixel of 3 moves the outline by 48, or 0.75
  // pixels. It must happen before rendering for the edge coverage to reflect it.
  FT_Outline_Translate(&slot->outline, subpixel * 16, 0);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
  const FT_Bitmap& bitmap = slot->bitmap;
  if (bitmap.width == 0 || bitmap.rows == 0) return out;
  auto mask = std::make_shared<gfx::CoverageMask>();
  mask->width = static_cast<int>(bitmap.width);
  mask->height = static_cast<int>(bitmap.rows);
  mask->alpha.resize(static_cast<size_t>(mask->width) * static_cast<size_t>(mask->height));
  for (int row = 0; row < mask->height; ++row) {
    // Rows are copied one by one because FreeType's rows may be padded, while the mask packs them
    // tightly. The copy is needed since the next glyph loaded replaces the slot's bitmap.
    std::memcpy(mask->alpha.data() + static_cast<size_t>(row) * static_cast<size_t>(mask->width),
                bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch,
                static_cast<size_t>(mask->width));
  }
  out.mask = std::move(mask);
  out.left = slot->bitmap_left;
  out.top = slot->bitmap_top;
  return out;
}

}  // namespace tavlo::text
