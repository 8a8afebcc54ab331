/*
 * Hands each log line to the registered sinks in the order they were added, before Write returns.
 * The log keeps plain pointers and does not own the sinks, so a sink must be removed before it is
 * destroyed.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <cstdio>

namespace tavlo {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

// Null and already registered sinks are ignored, so a line reaches a sink once however often it
// was added.
void Log::AddSink(LogSink* sink) {
  if (sink && std::find(sinks_.begin(), sinks_.end(), sink) == sinks_.end()) sinks_.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
  std::erase(sinks_, sink);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogLine line{level, std::string(text)};
  // A sink must not add or remove sinks from its own Write, as that would change the vector during
  // this loop.
  for (LogSink* sink : sinks_) sink->Write(line);
}

bool CapturingSink::Contains(std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(fragment) != std::string::npos; });
}

bool CapturingSink::Contains(LogLevel level, std::string_view fragment) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
    return l.level == level && l.text.find(fragment) != std::string::npos;
  });
}

int CapturingSink::Count(LogLevel level) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.level == level; }));
}

void StderrSink::Write(const LogLine& line) {
  if (!verbose_ && line.level == LogLevel::Info) return;
  std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level), line.text.c_str());
}

}  // namespace tavlo
