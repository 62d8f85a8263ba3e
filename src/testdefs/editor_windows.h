#pragma once
#include <QString>

// The windows of the EMC test and configuration editors: "test", "configdef", "newtest",
// "newconf", "deltest" and "delconf". Registers them with the window registry.
void RegisterTestdefWindows();

// Opens the Test-Settings window (loading it when it is not open) on the test of that name, as
// the EMC run window's "View settings" does; the name becomes the one the window shows when
// next activated.
void ShowTestSettings(const QString& testName);
// Opens the Test-Settings or Configuration window on the row of that name (trimmed); an empty
// name opens nothing.
void OpenTestOn(const QString& name);
void OpenConfigOn(const QString& name);
