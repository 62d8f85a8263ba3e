/*
 * Builds the plot window: three drawing areas, a legend column of labels, buttons and boxes placed
 * in twips and converted to pixels, and a single open instance reached through Grafik(). Form_Load
 * places the window from WindowPlacement and sets the boxes from DisplayState. Form_Resize
 * enforces the minimum size, lays out the areas, sets their horizontal scales and asks for a
 * redraw through DisplayState.RedrawRequest. An event filter turns double-clicks, Command1
 * releases and mouse moves over the plot into handler calls; mouse positions are converted to plot
 * coordinates through the surface's scale. The handlers only write DisplayState and leave the
 * drawing to the renderer.
 */
#include "display/grafik.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/window_services.h"
#include "display/cursors.h"
#include "display/draw_spectrum.h"
#include "display/grafik_layout.h"
#include "display/pencil_pointer.h"
#include "display/plot_axes.h"
#include "platform/draw/palette.h"

namespace {

// The QPointer turns null when the window deletes itself on close, so Grafik() then knows to build
// it again.
QPointer<grafik> openGrafik;

QRect ToPixels(const QRect& twips) {
  return QRect(TwipsToPixels(twips.left()), TwipsToPixels(twips.top()),
               TwipsToPixels(twips.width()), TwipsToPixels(twips.height()));
}

// Only the text colour changes, taken from the palette index through QBColor.
void Colour(QWidget* w, int paletteIndex) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, platform::QBColor(paletteIndex));
  w->setPalette(p);
}

// A legend-column control at `top` twips from the top of the column.
template <typename W>
W* Place(W* w, const char* name, int top, int height = 240) {
  // The object name is what Label() and findChild look up.
  w->setObjectName(QString::fromLatin1(name));
  // Every control takes the full 1100-twip width of the column; rows are 240 twips high unless a
  // height is given.
  w->setGeometry(ToPixels(QRect(0, top, 1100, height)));
  return w;
}

QLabel* LegendLabel(QWidget* column, const char* name, const QString& caption, int top,
                    int colour = 0) {
  auto* label = Place(new QLabel(caption, column), name, top);
  Colour(label, colour);
  return label;
}

}  // namespace

grafik::grafik(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("grafik"));
  setWindowTitle(QStringLiteral("Measurement Display"));
  // Closing deletes the window, and with it every child control and drawing area.
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(TwipsToPixels(kGrafikMinWidth), TwipsToPixels(kGrafikMinHeight));

  picture1_ = new DrawingArea(QStringLiteral("Picture1"), this);
  picture2_ = new DrawingArea(QStringLiteral("Picture2"), this);
  picture3_ = new DrawingArea(QStringLiteral("Picture3"), this);
  picture4_ = new QWidget(this);
  picture4_->setObjectName(QStringLiteral("Picture4"));

  // Mouse tracking lets moves without a button reach the filter, so the pointer can change over a
  // cursor's hot zone.
  picture1_->setMouseTracking(true);
  picture1_->setCursor(Qt::CrossCursor);

  // The label is created hidden, 120 twips in from the plot's top left corner.
  auto* uncal = new QLabel(QStringLiteral("UNCAL"), picture1_);
  uncal->setObjectName(QStringLiteral("Label11"));
  QFont big = uncal->font();
  big.setPointSize(24);
  big.setBold(true);
  uncal->setFont(big);
  Colour(uncal, 4);
  uncal->move(TwipsToPixels(120), TwipsToPixels(120));
  uncal->adjustSize();
  uncal->hide();
  // Label5 is the distance note that ShowDistanceWithOffset shows or hides.
  auto* distance = new QLabel(picture1_);
  distance->setObjectName(QStringLiteral("Label5"));
  distance->setGeometry(0, 0, TwipsToPixels(6000), TwipsToPixels(240));
  distance->hide();

  // The legend column is 1100 twips wide: a narrow face lets "Cur. 1-2 (dB)" and "Economic" fit.
  QFont legend(QStringLiteral("Liberation Sans Narrow"));
  legend.setPointSizeF(8.0);
  picture4_->setFont(legend);
  QWidget* c = picture4_;
  LegendLabel(c, "Label1", QStringLiteral("Sample"), 0, 2);
  // QPeak shares Sample's row at top 0 and starts hidden.
  LegendLabel(c, "Label9", QStringLiteral("QPeak"), 0, 5)->hide();
  LegendLabel(c, "Label2", QStringLiteral("Average"), 240, 9);
  LegendLabel(c, "Label3", QStringLiteral("Max. Hold"), 480, 12);
  LegendLabel(c, "Label4", QStringLiteral("B"), 720, 3);
  LegendLabel(c, "Label6", QString(), 1080);
  // Cursor 1 rows use colour 5 and cursor 2 rows colour 2, the same indices UpdateCursors draws
  // their crosshairs in.
  LegendLabel(c, "Label7", QStringLiteral("Cursor 1"), 1440, 5);
  LegendLabel(c, "freqa", QString(), 1665, 5);
  LegendLabel(c, "leva", QString(), 1890, 5);
  LegendLabel(c, "Label10", QStringLiteral("Cursor 2"), 2160, 2);
  LegendLabel(c, "freqb", QString(), 2385, 2);
  LegendLabel(c, "levb", QString(), 2610, 2);
  LegendLabel(c, "Label8", QStringLiteral("Cur. 1-2 (dB)"), 2880);
  LegendLabel(c, "freqab", QString(), 3105);
  LegendLabel(c, "levab", QString(), 3330);
  command1_ = Place(new QPushButton(QStringLiteral("CA -> PK"), c), "Command1", 3585);
  command2_ = Place(new QPushButton(QStringLiteral("CA = CF"), c), "Command2", 3825);
  command3_ = Place(new QPushButton(QStringLiteral("2 * CF"), c), "Command3", 4065);
  check1_ = Place(new MouseUpCheck(QStringLiteral("Log"), c, "Check1"), "Check1", 4440);
  check2_ = Place(new MouseUpCheck(QStringLiteral("Economic"), c, "Check2"), "Check2", 4680);
  // The filter reads the controls above, so it is installed once they all exist: setting the
  // cursor or laying out the column already sends the plot area and the button events.
  picture1_->installEventFilter(this);
  command1_->installEventFilter(this);
  // Command1 has no clicked connection; it acts through the event filter on a mouse release.
  connect(command2_, &QPushButton::clicked, this, &grafik::Command2_Click);
  connect(command3_, &QPushButton::clicked, this, &grafik::Command3_Click);
  connect(check1_, &MouseUpCheck::mouseUp, this, &grafik::Check1_MouseUp);
  connect(check2_, &MouseUpCheck::mouseUp, this, &grafik::Check2_MouseUp);
}

grafik::~grafik() = default;

QLabel* grafik::Label(const char* name) const {
  return findChild<QLabel*>(QString::fromLatin1(name));
}

int grafik::WidthTwips() const { return PixelsToTwips(width()); }
int grafik::HeightTwips() const { return PixelsToTwips(height()); }

// Only the normal state gets the minimum size and the layout; minimised, maximised and full screen
// keep their geometry.
bool grafik::IsNormalState() const {
  return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void grafik::LayOut() {
  const GrafikLayout l = ComputeGrafikLayout(WidthTwips(), HeightTwips());
  picture2_->setGeometry(ToPixels(l.picture2));
  picture3_->setGeometry(ToPixels(l.picture3));
  picture4_->setGeometry(ToPixels(l.picture4));
  picture1_->setGeometry(ToPixels(l.picture1));
}

void grafik::Form_Load() {
  // Trace reads elsewhere redraw through this window's renderer.
  WindowServices.DrawSpectrum = DrawSpectrum;
  const WindowPlacementRecord& wp = WindowPlacement;
  setGeometry(TwipsToPixels(wp.GrafikLeft), TwipsToPixels(wp.GrafikTop),
              TwipsToPixels(wp.GrafikWidth), TwipsToPixels(wp.GrafikHeight));
  LayOut();
  check1_->setChecked(DisplayState.LogAxis != 0);
  check2_->setChecked(DisplayState.Economic != 0);
  // 1 is minimised, 2 is maximised, and any other value is normal.
  switch (wp.GrafikWindowState) {
    case 1: setWindowState(Qt::WindowMinimized); break;
    case 2: setWindowState(Qt::WindowMaximized); break;
    default: setWindowState(Qt::WindowNoState); break;
  }
  // Called directly so that the scales and the redraw request are set even if no resize event
  // follows.
  Form_Resize();
}

void grafik::Form_Resize() {
  // The resize() below sends a resize event that comes back here; the flag stops that recursion.
  if (inResize_) return;
  inResize_ = true;
  const bool normal = IsNormalState();
  if (normal) {
    const QSize least(std::max(width(), TwipsToPixels(kGrafikMinWidth)),
                      std::max(height(), TwipsToPixels(kGrafikMinHeight)));
    // Only grows the window up to the minimum; it never shrinks it.
    if (least != size()) resize(least);
    LayOut();
  }
  // Set in every state: the plot runs 0 to kPlotWidth, the level strip 0 to 10, and the frequency
  // strip is widened so that an x lies under the same plot x.
  picture1_->Surface().ScaleHorizontal(0, kPlotWidth);
  picture2_->Surface().ScaleHorizontal(0, 10);
  picture3_->Surface().Scale(
      0, 10, FrequencyStripScaleWidth(picture3_->DeviceWidth(), picture1_->DeviceWidth()), -11);
  // A redraw is asked for only in the normal state, after the layout has changed.
  if (normal) DisplayState.RedrawRequest = 1;
  inResize_ = false;
}

void grafik::Check1_MouseUp() {
  // Only the flag changes here; the plot is redrawn when RedrawRequest is served.
  DisplayState.LogAxis = check1_->isChecked() ? 1 : 0;
  DisplayState.RedrawRequest = 1;
}

void grafik::Check2_MouseUp() {
  DisplayState.Economic = check2_->isChecked() ? 1 : 0;
  DisplayState.RedrawRequest = 1;
}

void grafik::Picture1_MouseMove(int16_t button, int16_t /*shift*/, float x, float y) {
  // Unchanged leaves the pointer as it is, so a drawing in progress does not flicker the pointer.
  switch (CursorMouseMove(button, x, y)) {
    case PlotPointer::Unchanged: break;
    case PlotPointer::Crosshair: picture1_->setCursor(Qt::CrossCursor); break;
    case PlotPointer::Pencil: picture1_->setCursor(PencilPointer()); break;
  }
}

void grafik::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Form_Resize();
}

void grafik::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

bool grafik::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture1_ && event->type() == QEvent::MouseButtonDblClick) {
    Picture1_DblClick();
    // The double-click is consumed, so the plot widget does not see it.
    return true;
  }
  if (watched == command1_ && event->type() == QEvent::MouseButtonRelease) {
    // Any mouse button released over the button acts, not only a completed click.
    auto* release = static_cast<QMouseEvent*>(event);
    // Only a release inside the button's rectangle acts, so a press dragged off the button does
    // nothing.
    if (command1_->rect().contains(release->position().toPoint())) Command1_MouseUp();
  }
  if (watched == picture1_ && event->type() == QEvent::MouseMove) {
    auto* move = static_cast<QMouseEvent*>(event);
    platform::Surface& s = picture1_->Surface();
    const QPointF at = move->position();
    // The low three bits are left, right and middle (1, 2, 4); shift is always passed as 0.
    Picture1_MouseMove(static_cast<int16_t>(move->buttons() & 7), 0,
                       static_cast<float>(s.ToUserX(at.x())),
                       static_cast<float>(s.ToUserY(at.y())));
  }
  // Every event, handled or not apart from the double-click, passes on to the base filter.
  return QWidget::eventFilter(watched, event);
}

grafik* FindGrafik() { return openGrafik.data(); }

grafik& Grafik() {
  if (!openGrafik) {
    openGrafik = new grafik();
    // Form_Load runs before showing, so the window first appears at its stored placement.
    openGrafik->Form_Load();
    // Opened again by a redraw after it was closed, it is a child window of the main window
    // at its placement like the first time.
    if (WindowServices.AdoptChildWindow)
      WindowServices.AdoptChildWindow(openGrafik);
    else
      openGrafik->show();
  }
  return *openGrafik;
}
