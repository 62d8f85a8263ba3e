#pragma once
#include <QPainter>
#include <functional>

#include "platform/draw/painter_surface.h"

class QPrinter;

namespace platform {
class Surface;
}

// The surface one page run draws on: the printer, or the picture of the print preview. The
// page's steps draw through Surface(); the members here are what only one of the two has.
class PageTarget {
 public:
  enum class Kind { Printer, Preview };

  explicit PageTarget(Kind kind) : kind_(kind) {}
  virtual ~PageTarget() = default;
  PageTarget(const PageTarget&) = delete;
  PageTarget& operator=(const PageTarget&) = delete;

  bool IsPrinter() const { return kind_ == Kind::Printer; }

  // Null when there is nothing to draw on (the preview window could not be opened).
  virtual platform::Surface* Surface() = 0;
  // Printer: turns the paper (portrait or landscape) and starts a document; preview: sizes
  // the picture to the window. False when the page cannot be started.
  virtual bool StartPage(bool portrait) = 0;
  // Preview: clears the picture. The printer starts every document on a clean sheet.
  virtual void Cls() {}
  // Printer: ends the document, so that the sheet drawn is printed; a document on which nothing
  // was started prints nothing.
  virtual void EndDoc() {}
  // Printer: starts another document, in the orientation of the first, for a second sheet
  // (the notes after a landscape plot). The preview has no second sheet: false.
  virtual bool StartSheet() { return false; }
  // Printer: whether the sheets go on paper, each a document of its own with the paper turned
  // by hand between them, rather than into a file, where a second sheet is the next page of the
  // same document and StartPage turns that page.
  virtual bool PrintsOnPaper() const { return IsPrinter(); }

 private:
  Kind kind_;
};

// The printer (or a PDF file the printer writes).
class PrinterPageTarget : public PageTarget {
 public:
  explicit PrinterPageTarget(QPrinter& printer);
  ~PrinterPageTarget() override;

  platform::Surface* Surface() override { return &surface_; }
  bool StartPage(bool portrait) override;
  void EndDoc() override;
  bool StartSheet() override;
  bool PrintsOnPaper() const override { return !toFile_; }
  // The printer could not start or reported an error while printing.
  bool Failed() const { return failed_; }

 private:
  bool Fail();

  QPrinter& printer_;
  QPainter painter_;
  platform::PainterSurface surface_;
  bool failed_ = false;
  bool started_ = false;  // the first document was begun (or refused)
  bool toFile_ = false;   // as the printer was set when the run began
};

// The picture of the print preview window, as the window gives it.
class PreviewPageTarget : public PageTarget {
 public:
  // `picture` opens the window when needed, sizes its picture to the window's client area and
  // returns it; null when there is none.
  explicit PreviewPageTarget(std::function<platform::Surface*()> picture)
      : PageTarget(Kind::Preview), picture_(std::move(picture)) {}

  platform::Surface* Surface() override { return surface_; }
  bool StartPage(bool portrait) override;
  void Cls() override;

 private:
  std::function<platform::Surface*()> picture_;
  platform::Surface* surface_ = nullptr;
};
