#pragma once
#include <gtest/gtest.h>

#include "platform/ui/scripted_prompts.h"

// Checks a script: one test failure for each recorded prompt failure and one when expected
// prompts were never shown.
void ExpectPromptsSatisfied(const platform::ScriptedPrompts& prompts);

// Installs a ScriptedPrompts for its lifetime and checks it when it ends.
class ScopedScriptedPrompts {
 public:
  ScopedScriptedPrompts();
  ~ScopedScriptedPrompts();
  ScopedScriptedPrompts(const ScopedScriptedPrompts&) = delete;
  ScopedScriptedPrompts& operator=(const ScopedScriptedPrompts&) = delete;

  platform::ScriptedPrompts& operator*() { return prompts_; }
  platform::ScriptedPrompts* operator->() { return &prompts_; }

 private:
  platform::ScriptedPrompts prompts_;
  platform::Prompts* previous_;
};

// A fixture whose tests script the user's answers in `prompts`; TearDown checks the script.
class ScriptedPromptsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  platform::ScriptedPrompts prompts;
};

// Scripts the start-up's prompts for a main database `path` that cannot be opened: "Database
// defekt or not found" confirmed, the file dialog cancelled, "Use default Database" confirmed.
void ExpectMissingDatabaseKept(platform::ScriptedPrompts& prompts, const QString& path);
