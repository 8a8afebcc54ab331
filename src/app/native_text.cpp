/*
 * Makes the text engine, lends the scene a pointer to it and passes ownership to the caller, or
 * answers null after a warning.
 */
#include "app/native_text.h"

namespace tavlo {

std::unique_ptr<text::NativeTextEngine> InstallNativeText(Scene& scene) {
  text::NativeTextOptions options;
  options.log = &scene.log();
  auto engine = text::NativeTextEngine::Create(options);
  if (!engine.ok()) {
    scene.log().Warning("no text will be shown: " + engine.error());
    return nullptr;
  }
  scene.SetService<text::TextEngine>(engine.value().get());
  return std::move(engine.value());
}

}  // namespace tavlo
