// Times the busy board frame (bench/busy_screen.h, glyph-sized blocks for text) one frame
// at a time and prints the fastest, the median and the 95th percentile. The same source is
// built natively and as WebAssembly (run under Node), so web/frame_ratio.mjs can set the
// two side by side: the page's code against the desktop's on the same frame and machine.
//   frame_timer [--frames N] [--size WxH]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "busy_screen.h"

int main(int argc, char** argv) {
  int frames = 600, width = 720, height = 1280;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) {
      frames = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--size") && i + 1 < argc &&
               std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
    } else {
      std::fprintf(stderr, "usage: frame_timer [--frames N] [--size WxH]\n");
      return 2;
    }
  }
  if (frames < 10 || frames > 100000 || width < 64 || height < 64 || width > 4096 ||
      height > 4096) {
    std::fprintf(stderr, "frame_timer: --frames 10..100000, --size from 64x64 to 4096x4096\n");
    return 2;
  }
  const tavlo::gfx::RasterKernels& kernels = tavlo::gfx::DefaultKernels();
  tavlo::bench::BusyScreen screen(false, kernels, width, height);
  using Clock = std::chrono::steady_clock;
  std::vector<double> ms;
  ms.reserve(static_cast<size_t>(frames));
  for (int f = -frames / 10; f < frames; ++f) {  // the first tenth warms the caches up
    tavlo::bench::TurnRings(screen, f + frames);
    const auto start = Clock::now();
    if (!screen.BuildFrame()) {
      std::fprintf(stderr, "frame_timer: a frame was not drawn\n");
      return 1;
    }
    const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (f >= 0) ms.push_back(took);
  }
  std::sort(ms.begin(), ms.end());
  std::printf("busy board %dx%d, %s kernels: %d frames, min %.3f ms, median %.3f ms, p95 %.3f ms\n",
              width, height, kernels.name, frames, ms.front(), ms[ms.size() / 2],
              ms[ms.size() * 95 / 100]);
  return 0;
}
