#pragma once
// WAV files (16-bit PCM) for checking sounds by ear and with audio tools.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/result.h"

namespace tavlo {

// Writes to a temporary file beside `path` and renames it, so a full disk or a crash
// never leaves a half-written file under the real name.
Status WriteWav(const std::string& path, const AudioClip& clip);
// Reads a 16-bit PCM mono or stereo WAV file; the error names the file and the fault.
Result<AudioClipPtr> ReadWav(const std::string& path);

}  // namespace tavlo
