// ./test.sh in a checkout of its own: the real test.sh and scripts/build, an install-deps that
// installs nothing, and a project whose one test passes only when the build just made its tests.
// Whatever the build folder was configured with before and whatever options test.sh is given, it
// builds the tests and runs them, never a test list left from an earlier configuration.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/shell_script.h"
#include "support/test_paths.h"

namespace {

struct TestScriptCase {
  const char* name;
  QStringList earlierBuild;  // options of the build folder's earlier configuration; empty: none
  QStringList arguments;     // given to test.sh
};

void PrintTo(const TestScriptCase& c, std::ostream* os) { *os << c.name; }

class TestScriptTest : public ::testing::TestWithParam<TestScriptCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(checkout.isValid());
    ASSERT_TRUE(QDir(checkout.path()).mkpath(QStringLiteral("scripts")));
    for (const char* file : {"test.sh", "scripts/build"})
      ASSERT_TRUE(QFile::copy(SourcePath(QString::fromLatin1(file)), Path(file))) << file;
    ASSERT_NO_FATAL_FAILURE(WriteShellScript(Path("scripts/install-deps"), QStringLiteral("exit 0\n")));
    QFile project(Path("CMakeLists.txt"));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write("cmake_minimum_required(VERSION 3.16)\n"
                  "project(program NONE)\n"
                  "option(QUARNEL_TESTS \"\" ON)\n"
                  "if(QUARNEL_TESTS)\n"
                  "  enable_testing()\n"
                  "  add_custom_target(tests ALL COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/tests-built)\n"
                  "  add_test(NAME built COMMAND test -f ${CMAKE_BINARY_DIR}/tests-built)\n"
                  "endif()\n");
  }

  QString Path(const char* relative) const { return checkout.filePath(QString::fromLatin1(relative)); }

  // Runs `script` with `arguments` to its end; its exit code, and its output when it failed.
  int Run(const QString& script, const QStringList& arguments, QString* output) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), QStringList{script} + arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    *output = QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  QTemporaryDir checkout;
};

TEST_P(TestScriptTest, BuildsAndRunsTheTestsWhateverItIsGiven) {
  const TestScriptCase& c = GetParam();
  QString output;
  if (!c.earlierBuild.isEmpty()) {
    ASSERT_EQ(Run(Path("test.sh"), {}, &output), 0) << output.toStdString();
    ASSERT_EQ(Run(Path("scripts/build"), QStringList{Path("build")} + c.earlierBuild, &output), 0) << output.toStdString();
    ASSERT_TRUE(QFile::remove(Path("build/tests-built")));
  }
  EXPECT_EQ(Run(Path("test.sh"), c.arguments, &output), 0) << output.toStdString();
  EXPECT_TRUE(QFile::exists(Path("build/tests-built"))) << "the tests were not built";
  EXPECT_TRUE(output.contains(QStringLiteral("100% tests passed, 0 tests failed out of 1"))) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Builds, TestScriptTest,
    ::testing::Values(TestScriptCase{"FirstBuildWithoutTestsAsked", {}, {QStringLiteral("-DQUARNEL_TESTS=OFF")}},
                      TestScriptCase{"AfterARunShBuild", {QStringLiteral("-DQUARNEL_TESTS=OFF")}, {}},
                      TestScriptCase{"AfterABuildWithTestsWithoutTestsAsked",
                                     {QStringLiteral("-DQUARNEL_TESTS=ON")},
                                     {QStringLiteral("-DQUARNEL_TESTS=OFF")}}),
    [](const ::testing::TestParamInfo<TestScriptCase>& info) { return std::string(info.param.name); });

}  // namespace
