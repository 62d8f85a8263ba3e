/*
 * Installs scripted prompt answers as the platform's prompts and checks afterwards that the script
 * was followed. ScopedScriptedPrompts puts back whatever prompts were current when it was made,
 * while ScriptedPromptsTest resets them to nullptr in TearDown. Both uninstall the script before
 * checking it.
 */
#include "support/scripted_prompts_fixture.h"

void ExpectPromptsSatisfied(const platform::ScriptedPrompts& prompts) {
  for (const QString& failure : prompts.failures()) ADD_FAILURE() << failure.toStdString();
  if (!prompts.AllAnswered())
    ADD_FAILURE() << prompts.Pending() << " expected prompt(s) never shown";
}

ScopedScriptedPrompts::ScopedScriptedPrompts() : previous_(&platform::CurrentPrompts()) {
  platform::SetPrompts(&prompts_);
}

ScopedScriptedPrompts::~ScopedScriptedPrompts() {
  // previous_ was taken in the constructor, so nested scopes unwind to the prompts that were
  // current when each one began.
  platform::SetPrompts(previous_);
  ExpectPromptsSatisfied(prompts_);
}

void ScriptedPromptsTest::SetUp() { platform::SetPrompts(&prompts); }

void ScriptedPromptsTest::TearDown() {
  platform::SetPrompts(nullptr);
  ExpectPromptsSatisfied(prompts);
}

void ExpectMissingDatabaseKept(platform::ScriptedPrompts& prompts, const QString& path) {
  // Expected in the order start-up shows them; the nullopt answer cancels the file dialog.
  prompts.ExpectMessageBox(QStringLiteral("Database defekt or not found \r\r") + path, QStringLiteral("Init Database"),
                           platform::MsgBoxResult::Ok);
  prompts.ExpectOpenFileDialog(QStringLiteral("Select Database"), std::nullopt);
  prompts.ExpectMessageBox(QStringLiteral("Use default Database ( ") + path + QStringLiteral(" )"),
                           QStringLiteral("Select Database"), platform::MsgBoxResult::Ok);
}
