#pragma once
#include <QString>
#include <cstddef>
#include <type_traits>
#include <utility>
#include <variant>

namespace platform {
class Database;
class Recordset;
}  // namespace platform

// Why a step of the result file failed, as the file gave it ("database is busy" while another
// program holds it): the reason the run's "Result not stored" says. There is no failure without
// its reason, so there is no way to make one from a bare text: a failure is made from the handle
// that failed (the database layer gives a reason with every failure), from this program's own
// words about rows it cannot use, or by StorageStep from the reason a storage call gave.
class NotStored {
 public:
  explicit NotStored(const platform::Database& refused);
  explicit NotStored(const platform::Recordset& refused);
  template <std::size_t N>
    requires(N > 1)
  explicit NotStored(const char (&words)[N]) : reason_(QString::fromUtf8(words, N - 1)) {}

  const QString& Reason() const { return reason_; }

 private:
  template <typename Call>
  friend auto StorageStep(Call&& call);
  explicit NotStored(QString reason) : reason_(std::move(reason)) {}

  QString reason_;
};

// The value of a step of the result file that gives nothing but its success.
struct Stored {};

// What a step of the result file gave: its value when it succeeded, else why it failed.
template <typename T = Stored>
class [[nodiscard]] ResultFileStep {
 public:
  ResultFileStep(T value) : outcome_(std::move(value)) {}
  ResultFileStep(NotStored failure) : outcome_(std::move(failure)) {}

  explicit operator bool() const { return std::holds_alternative<T>(outcome_); }
  // The value; only when the step succeeded.
  const T& operator*() const { return std::get<T>(outcome_); }
  const T* operator->() const { return &std::get<T>(outcome_); }
  // Why the step failed; only when it did.
  const NotStored& Failure() const { return std::get<NotStored>(outcome_); }

 private:
  std::variant<T, NotStored> outcome_;
};

// The step done by a storage call that, when it fails, says why in its QString* argument
// (`call(&why)` returns a bool, or an optional value): its value (Stored for a bool), else its
// reason.
template <typename Call>
auto StorageStep(Call&& call) {
  QString why;
  auto outcome = std::forward<Call>(call)(&why);
  using Outcome = decltype(outcome);
  if constexpr (std::is_same_v<Outcome, bool>) {
    if (outcome) return ResultFileStep<>(Stored{});
    return ResultFileStep<>(NotStored(std::move(why)));
  } else {
    using T = typename Outcome::value_type;
    if (outcome) return ResultFileStep<T>(std::move(*outcome));
    return ResultFileStep<T>(NotStored(std::move(why)));
  }
}
