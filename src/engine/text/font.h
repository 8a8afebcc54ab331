#pragma once
// One font face, opened once for both shaping (HarfBuzz, in font units so a shaped text
// scales to any size) and rasterizing (FreeType). Both read the same mapped file.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/result.h"
#include "engine/gfx/image.h"
#include "engine/text/font_catalog.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;

namespace tavlo::text {

// A FreeType library handle shared by the faces of one engine.
class FreeTypeLibrary {
 public:
  static Result<std::shared_ptr<FreeTypeLibrary>> Create();
  ~FreeTypeLibrary();
  FreeTypeLibrary(const FreeTypeLibrary&) = delete;
  FreeTypeLibrary& operator=(const FreeTypeLibrary&) = delete;
  FT_LibraryRec_* get() const { return library_; }

 private:
  FreeTypeLibrary() = default;
  FT_LibraryRec_* library_ = nullptr;
};

// Vertical metrics as fractions of the em.
struct FontMetrics {
  float ascender = 0.0f;   // above the baseline, positive
  float descender = 0.0f;  // below the baseline, positive
  float lineGap = 0.0f;
};

struct GlyphBitmap {
  std::shared_ptr<const gfx::CoverageMask> mask;  // null for a glyph without ink
  int left = 0;  // from the pen position to the mask's left edge, in pixels
  int top = 0;   // from the baseline up to the mask's top edge, in pixels
};

class Font {
 public:
  static Result<std::unique_ptr<Font>> Open(std::shared_ptr<FreeTypeLibrary> library,
                                            const FontFile& file, std::string name);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const std::string& name() const { return name_; }
  hb_font_t* hb() const { return hbFont_; }
  float unitsPerEm() const { return unitsPerEm_; }
  const FontMetrics& metrics() const { return metrics_; }
  bool HasGlyph(char32_t cp) const;
  // Rasterizes at `size` pixels per em, shifted right by `subpixel` quarters of a pixel.
  GlyphBitmap Rasterize(uint32_t glyphId, float size, int subpixel);

 private:
  Font() = default;
  std::shared_ptr<FreeTypeLibrary> library_;
  std::string name_;
  hb_blob_t* blob_ = nullptr;
  hb_face_t* hbFace_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  FT_FaceRec_* ftFace_ = nullptr;
  float unitsPerEm_ = 1000.0f;
  FontMetrics metrics_;
  float currentSize_ = 0.0f;
};

}  // namespace tavlo::text
