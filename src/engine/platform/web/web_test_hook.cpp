// Compiled only into the test build of the page: the sink that shows the browser tests
// the game's log.
#include "engine/platform/web/web_js.h"
#include "engine/platform/web/web_log_sink.h"

namespace tavlo::web {

void TestHookSink::Write(const LogLine& line) {
  tavlo_web_test_line(static_cast<int>(line.level), line.text.data(), Len(line.text.size()));
}

}  // namespace tavlo::web
