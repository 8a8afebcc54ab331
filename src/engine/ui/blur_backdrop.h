#pragma once
// BlurBackdrop: a picture of the screen as it was when this node was shown, shrunk,
// blurred and dimmed: the background of a popup. The blur is made once per showing (a
// phone's battery is the real budget), from the platform's FrameCapture service.
#include <memory>

#include "engine/gfx/image.h"
#include "engine/ui/graphic.h"

namespace tavlo::ui {

class BlurBackdrop : public Graphic {
 public:
  int shrink = 4;                      // the blur is made at 1 / shrink of the screen's size
  int radius = 4;                      // in shrunk pixels
  Color dim{0.0f, 0.0f, 0.0f, 0.25f};  // laid over the blur

  // Makes the blur again from the current frame (called when the node is shown).
  void Capture();
  bool HasImage() const { return image_ != nullptr; }
  void Draw(DrawContext& ctx) override;

 protected:
  void Enabled() override { Capture(); }
  void Disabled() override { image_.reset(); }

 private:
  std::shared_ptr<const gfx::ImageRGBA> image_;
};

}  // namespace tavlo::ui
