#include "emc/run_inputs.h"

#include <utility>

#include "core/records/records.h"
#include "core/refusals.h"
#include "emc/emc_codes.h"
#include "storage/main_database.h"
#include "storage/measurement_file.h"

namespace {

// A sweep-and-step run compares with its reference limit line, which needs two points with a
// level: why it cannot run with a line of `pointsWithLevel` such points.
std::optional<QString> TooFewReferencePoints(size_t pointsWithLevel) {
  if (TestDefinition.EmcMode == kEmcModeStepped || pointsWithLevel >= 2) return std::nullopt;
  return QStringLiteral("The test's reference limit line needs at least two points.");
}

}  // namespace

std::optional<QString> ReferenceLineRefusal() {
  if (TestDefinition.EmcMode == kEmcModeStepped) return std::nullopt;
  const int32_t reference =
      TestDefinition.LimitReference == 0 ? LimitSelection.MaxLimitNr : LimitSelection.AverageLimitNr;
  QString reason;
  const std::optional<int> points = CountLimitPointsWithLevel(reference, &reason);
  if (!points) return RefusedText(QStringLiteral("The test's reference limit line could not be read"), reason);
  return TooFewReferencePoints(static_cast<size_t>(*points));
}

std::optional<RunInputs> ReadRunInputs(QString* refusal) {
  const MainDatabaseLockWait waitOnce(platform::LockWait::Once);
  QStringList unread;
  QString reason;
  std::optional<ChainPoints> chain = ReadChainPoints(&unread, &reason);
  if (!chain) {
    *refusal = RefusedText(
        QStringLiteral("The correction of ") + LossGainComponentsText(unread) + QStringLiteral(" could not be read"),
        reason);
    return std::nullopt;
  }
  std::optional<LimitLineCopies> lines = ReadSelectedLimitLines(&reason);
  if (!lines) {
    *refusal = RefusedText(QStringLiteral("The test's limit lines could not be read"), reason);
    return std::nullopt;
  }
  // The rule is checked on the rows the run keeps: no run starts with a line it would not compare.
  const std::vector<LimitLineRow>& reference = TestDefinition.LimitReference == 0 ? lines->maxHold : lines->average;
  if (std::optional<QString> tooFew = TooFewReferencePoints(PointsOfRowsWithLevel(reference).size())) {
    *refusal = std::move(*tooFew);
    return std::nullopt;
  }
  return RunInputs{std::move(*lines), std::move(*chain)};
}
