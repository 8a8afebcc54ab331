#pragma once
#include "engine/core/log.h"

namespace tavlo::web {

// Log lines to the browser console: warnings and errors always, information when asked.
class ConsoleSink : public LogSink {
 public:
  explicit ConsoleSink(bool verbose = false) : verbose_(verbose) {}
  void Write(const LogLine& line) override;

 private:
  bool verbose_;
};

// Every log line to window.__tavloTest.lines, for the browser tests. Only the test build
// of the page adds this sink (web_test_hook.cpp is compiled into that build alone).
class TestHookSink : public LogSink {
 public:
  void Write(const LogLine& line) override;
};

}  // namespace tavlo::web
