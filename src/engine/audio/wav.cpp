/*
 * Turns audio clips into 16-bit PCM WAV files and back. Both directions work on a byte vector
 * holding the whole file: WriteWav builds it field by field and saves it through a temporary file,
 * while ReadWav loads it and walks its chunks. Failures come back as error values that carry the
 * path.
 */
#include "engine/audio/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

namespace tavlo {
namespace {

// Low byte first, as WAV requires: 0x1234 is stored as 34 12. Bits above the lowest 16 are
// dropped.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xff));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xff));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, v & 0xffff);
  Put16(b, v >> 16);
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  b.insert(b.end(), tag, tag + 4);
}

// Does no bounds check: the caller makes sure that at + 1 is inside the buffer.
uint32_t Get16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint32_t>(b[at] | (b[at + 1] << 8));
}
uint32_t Get32(const std::vector<uint8_t>& b, size_t at) {
  return Get16(b, at) | (Get16(b, at + 2) << 16);
}

}  // namespace

Status WriteWav(const std::string& path, const AudioClip& clip) {
  const auto channels = static_cast<uint32_t>(clip.channels());
  const auto rate = static_cast<uint32_t>(clip.sampleRate());
  const auto dataBytes = static_cast<uint32_t>(clip.samples().size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // The RIFF size leaves out its own 8-byte tag and size field: 44 header bytes minus 8 is 36, so
  // 100 samples give 236.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, channels);
  Put32(b, rate);
  Put32(b, rate * channels * 2);
  Put16(b, channels * 2);
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  for (float s : clip.samples()) {
    // Clamping comes first so the result fits in 16 bits; 0.5 becomes 16383.5 and rounds to 16384.
    const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    Put16(b, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
  }

  const std::string temp = path + ".part";
  {
    // The inner block closes the stream before the rename, which some platforms refuse for an open
    // file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
      return Status::Error("cannot write '" + temp + "': the folder is missing or not writable");
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    out.flush();
    if (!out) {
      out.close();
      std::remove(temp.c_str());
      return Status::Error("writing '" + temp + "' failed (disk full?); '" + path +
                           "' is unchanged");
    }
  }
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return Status::Error("cannot replace '" + path + "' with the new file");
  }
  return Status::Ok();
}

Result<AudioClipPtr> ReadWav(const std::string& path) {
  using R = Result<AudioClipPtr>;
  std::ifstream in(path, std::ios::binary);
  if (!in) return R::Error("cannot open '" + path + "'");
  std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string where = "'" + path + "'";
  if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
      std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
    return R::Error(where + " is not a WAV file");
  uint32_t channels = 0, rate = 0, bits = 0, format = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string tag(b.begin() + static_cast<std::ptrdiff_t>(at),
                          b.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const uint32_t size = Get32(b, at + 4);
    const size_t body = at + 8;
    // Subtracting cannot wrap, as the loop condition keeps body within the buffer; adding size to
    // body could wrap where size_t is 32 bits.
    if (size > b.size() - body)
      return R::Error(where + ": chunk '" + tag + "' runs past the end of the file");
    if (tag == "fmt ") {
      if (size < 16) return R::Error(where + ": the format chunk is too short");
      format = Get16(b, body);
      channels = Get16(b, body + 2);
      rate = Get32(b, body + 4);
      bits = Get16(b, body + 14);
    } else if (tag == "data") {
      // Data ahead of the format chunk is refused here too, since format is still 0.
      if (format != 1 || bits != 16)
        return R::Error(where + ": only 16-bit PCM is supported (format " + std::to_string(format) +
                        ", " + std::to_string(bits) + " bits)");
      std::vector<float> samples(size / 2);
      for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<float>(static_cast<int16_t>(Get16(b, body + 2 * i))) / 32767.0f;
      auto clip = AudioClip::Create(path, static_cast<int>(rate), static_cast<int>(channels),
                                    std::move(samples));
      if (!clip) return R::Error(where + ": " + clip.error());
      return clip;
    }
    // Chunks start at even offsets, so a 5-byte body is followed by one padding byte. Chunks with
    // other tags are skipped this way.
    at = body + size + (size & 1);
  }
  return R::Error(where + ": no sound data (the data chunk is missing)");
}

}  // namespace tavlo
