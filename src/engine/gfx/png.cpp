/*
 * Converts between the premultiplied images used in memory and straight-alpha PNG files, through
 * libpng's simplified interface. Writing checks the buffer size, divides alpha out into a copy and
 * leaves the caller's image alone; reading decodes to 8-bit RGBA and multiplies alpha in, in
 * place. Failures come back as an error naming the path. Colour under zero alpha becomes 0 in both
 * directions.
 */
#include "engine/gfx/png.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace tavlo::gfx {
namespace {

struct FileCloser {
  void operator()(FILE* f) const {
    if (f) std::fclose(f);
  }
};

}  // namespace

Status WritePng(const std::string& path, const ImageRGBA& image) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
    return Status::Error("cannot write " + path + ": the image has no pixels or a wrong size");
  png_image out{};
  out.version = PNG_IMAGE_VERSION;
  out.width = static_cast<png_uint_32>(image.width);
  out.height = static_cast<png_uint_32>(image.height);
  out.format = PNG_FORMAT_RGBA;
  // libpng's simplified writer takes straight alpha; undo the premultiplication.
  std::vector<uint8_t> straight(image.rgba.size());
  // Rounded division by alpha: a stored 64 at alpha 128 becomes (16320 + 64) / 128 = 128, which
  // ReadPng turns back into 64. A channel must not exceed its alpha, or the quotient passes 255
  // and wraps in the cast.
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    const unsigned a = image.rgba[i + 3];
    for (size_t c = 0; c < 3; ++c)
      straight[i + c] = static_cast<uint8_t>(a == 0 ? 0u : (image.rgba[i + c] * 255u + a / 2) / a);
    straight[i + 3] = static_cast<uint8_t>(a);
  }
  if (!png_image_write_to_file(&out, path.c_str(), 0, straight.data(), 0, nullptr))
    return Status::Error("cannot write " + path + ": " + out.message);
  return Status::Ok();
}

Result<ImageRGBA> ReadPng(const std::string& path) {
  png_image in{};
  in.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&in, path.c_str()))
    return Result<ImageRGBA>::Error("cannot read " + path + ": " + in.message);
  // Set after the header is read, because that call fills in the file's own format, and before
  // PNG_IMAGE_SIZE, which computes the buffer size from it.
  in.format = PNG_FORMAT_RGBA;
  ImageRGBA img;
  img.width = static_cast<int>(in.width);
  img.height = static_cast<int>(in.height);
  img.rgba.resize(PNG_IMAGE_SIZE(in));
  if (!png_image_finish_read(&in, nullptr, img.rgba.data(), 0, nullptr))
    return Result<ImageRGBA>::Error("cannot read " + path + ": " + in.message);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    const unsigned a = img.rgba[i + 3];
    for (size_t c = 0; c < 3; ++c)
      img.rgba[i + c] = static_cast<uint8_t>((img.rgba[i + c] * a + 127) / 255);
  }
  return img;
}

}  // namespace tavlo::gfx
