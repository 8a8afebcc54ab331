/*
 * Supplies the browser with sound from a render callback: SetRender stores it and asks for output,
 * and each Fill lets it write into one reused buffer.
 */
#include "engine/platform/web/web_audio.h"

#include <algorithm>

#include "engine/platform/web/web_js.h"

namespace tavlo::web {

void WebAudioOutput::SetRender(Render render, int sampleRate) {
  render_ = std::move(render);
  if (render_) tavlo_web_want_audio(sampleRate);
}

bool WebAudioOutput::running() const {
  return tavlo_web_audio_running() != 0;
}

float* WebAudioOutput::Fill(int frames) {
  if (!render_ || frames <= 0) return nullptr;
  buffer_.resize(static_cast<size_t>(frames) * kChannels);
  std::fill(buffer_.begin(), buffer_.end(), 0.0f);
  render_(buffer_.data(), frames);
  framesRendered_ += frames;
  // Valid until the next Fill, which overwrites the buffer and may move it.
  return buffer_.data();
}

}  // namespace tavlo::web
