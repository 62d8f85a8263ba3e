// A failed step of the result file always carries its reason: there is no failure without one,
// none made from a bare text (which may be empty); one made from a failed handle says what the
// database said.
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <type_traits>

#include "emc/result_file_step.h"
#include "platform/db/database.h"
#include "platform/db/recordset.h"

static_assert(!std::is_default_constructible_v<NotStored>);
static_assert(!std::is_constructible_v<NotStored, QString>);
static_assert(!std::is_constructible_v<NotStored, const char*>);
static_assert(!std::is_constructible_v<NotStored, const char (&)[1]>);  // ""
static_assert(!std::is_constructible_v<ResultFileStep<>, QString>);

TEST(ResultFileStepTest, AFailureMadeFromAFailedHandleSaysWhatTheDatabaseSaid) {
  const QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("gone.emc"));
  platform::Database file;
  ASSERT_FALSE(file.Open(missing));
  EXPECT_EQ(NotStored(file).Reason(), QStringLiteral("File not found: ") + missing);
  platform::Recordset rows;
  ASSERT_FALSE(rows.Open(file, QStringLiteral("Measurement")));
  EXPECT_EQ(NotStored(rows).Reason(), rows.LastError());
  EXPECT_FALSE(rows.LastError().isEmpty());
}
