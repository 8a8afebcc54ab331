#pragma once
// The engine's log: plain text lines at three levels, written to any number of sinks.
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

struct LogLine {
  LogLevel level = LogLevel::Info;
  std::string text;
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogLine& line) = 0;
};

class Log {
 public:
  void AddSink(LogSink* sink);
  void RemoveSink(LogSink* sink);

  void Write(LogLevel level, std::string_view text);
  void Info(std::string_view text) { Write(LogLevel::Info, text); }
  void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  void Error(std::string_view text) { Write(LogLevel::Error, text); }

 private:
  std::vector<LogSink*> sinks_;
};

// Keeps every line, so tests can read what was logged.
class CapturingSink : public LogSink {
 public:
  void Write(const LogLine& line) override { lines_.push_back(line); }
  const std::vector<LogLine>& Lines() const { return lines_; }
  bool Contains(std::string_view fragment) const;
  bool Contains(LogLevel level, std::string_view fragment) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<LogLine> lines_;
};

// Writes warnings and errors (or every line when verbose) to standard error.
class StderrSink : public LogSink {
 public:
  explicit StderrSink(bool verbose = false) : verbose_(verbose) {}
  void Write(const LogLine& line) override;

 private:
  bool verbose_;
};

}  // namespace tavlo
