/*
 * Forwards log lines to the browser console, dropping information lines unless the sink was made
 * verbose.
 */
#include "engine/platform/web/web_log_sink.h"

#include "engine/platform/web/web_js.h"

namespace tavlo::web {

void ConsoleSink::Write(const LogLine& line) {
  if (line.level == LogLevel::Info && !verbose_) return;
  tavlo_web_console(static_cast<int>(line.level), line.text.data(), Len(line.text.size()));
}

}  // namespace tavlo::web
