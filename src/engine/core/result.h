#pragma once
// Errors at boundaries are values: a Status (ok or a message a person can act on), or a
// Result<T> that holds either a value or that message.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace tavlo {

class Status {
 public:
  static Status Ok() { return Status(); }
  static Status Error(std::string message) { return Status(std::move(message)); }

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }
  const std::string& message() const {
    static const std::string kNone;
    return error_ ? *error_ : kNone;
  }

 private:
  Status() = default;
  explicit Status(std::string m) : error_(std::move(m)) {}
  std::optional<std::string> error_;
};

template <class T>
class Result {
 public:
  Result(T value) : value_(std::move(value)) {}  // NOLINT: a value is a good result
  static Result Error(std::string message) { return Result(Tag{}, std::move(message)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  T& value() {
    assert(ok());
    return *value_;
  }
  const T& value() const {
    assert(ok());
    return *value_;
  }
  T* operator->() { return &value(); }
  T& operator*() { return value(); }
  const std::string& error() const { return error_; }
  Status status() const { return ok() ? Status::Ok() : Status::Error(error_); }

 private:
  struct Tag {};
  Result(Tag, std::string m) : error_(std::move(m)) {}
  std::optional<T> value_;
  std::string error_;
};

}  // namespace tavlo
