#pragma once
// PNG files of RGBA images, for golden-image tests and screenshots.
#include <string>

#include "engine/core/result.h"
#include "engine/gfx/image.h"

namespace tavlo::gfx {

// Writes the image un-premultiplied (as a PNG viewer expects). Creates no folders.
Status WritePng(const std::string& path, const ImageRGBA& image);
// Reads a PNG as premultiplied RGBA.
Result<ImageRGBA> ReadPng(const std::string& path);

}  // namespace tavlo::gfx
