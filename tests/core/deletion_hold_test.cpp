// A window closed while a hold of it runs inside another hold of the same window (a message said
// inside a click's action, by a box's write the action set off): the inner hold tells that it was
// closed and leaves it standing, as the outer hold's code still goes on with it; the outer hold
// deletes it, frame and all, when it ends.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/deletion_hold.h"
#include "core/window_registry.h"

namespace {

void DeleteClosedWindows() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(DeletionHoldTest, AHoldInsideAnotherOfTheSameWindowLeavesTheDeletionToTheOuter) {
  QMdiArea area;
  SetChildWindowArea(&area);
  // The area is left behind even when a check ends the test early.
  const std::unique_ptr<QMdiArea, void (*)(QMdiArea*)> areaSet(&area, [](QMdiArea*) { SetChildWindowArea(nullptr); });
  struct Case {
    const char* what;
    bool closedInside;  // closed within the inner hold, else before it begins
  };
  for (const Case& c : {Case{"closed within the inner hold", true}, Case{"closed before the inner hold", false}}) {
    SCOPED_TRACE(c.what);
    auto* made = new QWidget;
    made->setAttribute(Qt::WA_DeleteOnClose);
    AdoptChildWindow(made);
    const QPointer<QWidget> window(made);
    const QPointer<QMdiSubWindow> frame(ChildFrame(made));
    ASSERT_NE(frame, nullptr);
    const auto close = [&frame] {
      frame->close();
      DeleteClosedWindows();
    };
    {
      const DeletionHold outer(window);
      if (!c.closedInside) close();
      {
        const DeletionHold inner(window);
        EXPECT_EQ(inner.Closed(), !c.closedInside);
        if (c.closedInside) close();
        EXPECT_TRUE(inner.Closed());
      }
      DeleteClosedWindows();
      EXPECT_FALSE(window.isNull()) << "deleted as the inner hold ended";
      ASSERT_FALSE(frame.isNull()) << "the frame deleted as the inner hold ended";
      EXPECT_FALSE(frame->isVisible());
      EXPECT_TRUE(outer.Closed());
    }
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(area.subWindowList().isEmpty());
  }
}

}  // namespace
