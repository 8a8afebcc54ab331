// Compiled only into the test build of the page: what the browser tests may look at.
// - TestHookSink: the game's log, in window.__tavloTest.lines;
// - tavlo_test_text_layout: a text laid out by the browser text engine, described as JSON.
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/platform/web/web_js.h"
#include "engine/platform/web/web_log_sink.h"
#include "engine/platform/web/web_text_engine.h"

namespace tavlo::web {

void TestHookSink::Write(const LogLine& line) {
  tavlo_web_test_line(static_cast<int>(line.level), line.text.data(), Len(line.text.size()));
}

}  // namespace tavlo::web

// flags: 1 wrap, 2 shrink to fit, 4 bold, 8 natural alignment; hAlign 0 left, 1 centre,
// 2 right. Answers {"lines":n,"size":s,"width":w,"height":h,"glyphs":[[x,y,w,h,covered
// pixels,line],...],"spans":[[x,baseline,width,height,textBegin,textEnd],...]} in a
// malloc'd text the caller frees.
extern "C" EMSCRIPTEN_KEEPALIVE char* tavlo_test_text_layout(const char* utf8, float boxW,
                                                             float boxH, float size, int flags,
                                                             int hAlign, const char* language) {
  tavlo::web::WebTextEngine engine;
  tavlo::text::TextStyle style;
  style.size = size;
  style.wrap = (flags & 1) != 0;
  style.shrinkToFit = (flags & 2) != 0;
  style.bold = (flags & 4) != 0;
  style.naturalAlign = (flags & 8) != 0;
  style.language = language;
  style.hAlign = static_cast<tavlo::text::HAlign>(hAlign);
  style.vAlign = tavlo::text::VAlign::Top;
  const tavlo::text::TextLayout l = engine.Layout(utf8, {boxW, boxH}, style);
  std::string out = "{\"lines\":" + std::to_string(l.lineCount) +
                    ",\"size\":" + std::to_string(l.usedSize) +
                    ",\"width\":" + std::to_string(l.width) +
                    ",\"height\":" + std::to_string(l.height) + ",\"glyphs\":[";
  for (size_t i = 0; i < l.glyphs.size(); ++i) {
    const auto& g = l.glyphs[i];
    int covered = 0;
    for (uint8_t a : g.mask->alpha) covered += a > 127 ? 1 : 0;
    out += (i ? ",[" : "[") + std::to_string(g.x) + "," + std::to_string(g.y) + "," +
           std::to_string(g.mask->width) + "," + std::to_string(g.mask->height) + "," +
           std::to_string(covered) + "," + std::to_string(g.line) + "]";
  }
  out += "],\"spans\":[";
  for (size_t i = 0; i < l.lines.size(); ++i) {
    const auto& s = l.lines[i];
    out += (i ? ",[" : "[") + std::to_string(s.x) + "," + std::to_string(s.baseline) + "," +
           std::to_string(s.width) + "," + std::to_string(s.height) + "," +
           std::to_string(s.textBegin) + "," + std::to_string(s.textEnd) + "]";
  }
  out += "]}";
  char* p = static_cast<char*>(std::malloc(out.size() + 1));
  std::memcpy(p, out.c_str(), out.size() + 1);
  return p;
}
