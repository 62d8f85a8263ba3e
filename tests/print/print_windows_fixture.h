#pragma once
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

#include "core/window_registry.h"
#include "display/drawing_area.h"
#include "page_fixture.h"
#include "pdf_jobs.h"
#include "print/print_windows.h"
#include "print/printe.h"
#include "print/setprn.h"
#include "support/input_events.h"
#include "support/scripted_prompts_fixture.h"

// The print windows on their own (no main window), printing into one PDF file per job.
class PrintWindowsTest : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    RegisterPrintWindows();
    for (int k = 1; k <= 2001; ++k) TraceStore.SampleTrace[size_t(k)] = static_cast<int16_t>(-200 + k % 50);
  }
  void TearDown() override {
    for (const char* name : {"setprn", "printe", "notesfrm"}) UnloadWindow(QString::fromLatin1(name));
    Flush();
    PreviewPicture = nullptr;
    PageTest::TearDown();
  }
  // Runs what the closed windows left pending, deletions included.
  static void Flush() {
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  static setprn* Settings() { return qobject_cast<setprn*>(FindWindow(QStringLiteral("setprn"))); }
  static printe* Preview() { return qobject_cast<printe*>(FindWindow(QStringLiteral("printe"))); }
  template <typename T>
  static T* Control(QWidget* window, const char* name) {
    T* c = window ? window->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    EXPECT_NE(c, nullptr) << name;
    return c;
  }

  // Marks the preview so that its next drawing shows: the drawing clears the picture to a
  // marker colour, which stays in the top left corner where the page draws nothing.
  static void MarkPreview() {
    printe* p = Preview();
    ASSERT_NE(p, nullptr);
    p->r->Surface().SetBackColor(kMarker);
    p->r->Image()->Flush();
  }
  static bool PreviewRedrawn() {
    printe* p = Preview();
    if (!p) return false;
    const bool redrawn = p->r->Image()->Image().pixelColor(0, 0) == kMarker;
    p->r->Surface().SetBackColor(Qt::white);
    return redrawn;
  }
  static inline const QColor kMarker{1, 2, 3};
};
