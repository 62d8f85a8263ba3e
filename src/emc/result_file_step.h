#pragma once
#include <QString>
#include <utility>
#include <variant>

// Why a step of the result file failed, as the file gave it ("database is busy" while another
// program holds it): the reason the run's "Result not stored" says.
struct NotStored {
  explicit NotStored(QString why) : reason(std::move(why)) {}
  QString reason;
};

// The value of a step of the result file that gives nothing but its success.
struct Stored {};

// What a step of the result file gave: its value when it succeeded, else why it failed. A
// failure cannot be made without its reason.
template <typename T = Stored>
class [[nodiscard]] ResultFileStep {
 public:
  ResultFileStep(T value) : outcome_(std::move(value)) {}
  ResultFileStep(NotStored failure) : outcome_(std::move(failure)) {}

  explicit operator bool() const { return std::holds_alternative<T>(outcome_); }
  // The value; only when the step succeeded.
  const T& operator*() const { return std::get<T>(outcome_); }
  const T* operator->() const { return &std::get<T>(outcome_); }
  // A step that failed gives no value.
  bool operator==(const T& value) const { return *this && **this == value; }
  // Why the step failed; only when it did.
  const NotStored& Failure() const { return std::get<NotStored>(outcome_); }

 private:
  std::variant<T, NotStored> outcome_;
};
