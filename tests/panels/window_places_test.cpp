// Windows placed from setting.def open with their whole title bar inside the main window's area:
// a stored place inside is kept, one outside is moved just enough; the window stored maximised
// lies behind the others.
#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtEndian>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/window_registry.h"
#include "held_main_window.h"
#include "support/scripted_prompts_fixture.h"

namespace {

// Where a frame ends up on one axis: at its stored coordinate, at the area's left (top) edge,
// or with its title bar ending at the area's right (bottom) edge.
enum class Edge { Kept, Start, End };

struct PlaceCase {
  const char* name;
  const char* window;  // "grafik", "measur", "detec", "track" or "emc"
  int16_t left, top;   // twips
  Edge x, y;
  int16_t state = 0;  // stored window state; a minimised or maximised frame is restored first
  int16_t grafikWidth = 7200;
};

// A window's stored left, top and window state in the record setting.def holds.
struct StoredPlace {
  int16_t& left;
  int16_t& top;
  int16_t& state;
};
StoredPlace PlaceOf(WindowPlacementRecord& p, const QString& window) {
  if (window == "grafik") return {p.GrafikLeft, p.GrafikTop, p.GrafikWindowState};
  if (window == "measur") return {p.MeasurLeft, p.MeasurTop, p.MeasurWindowState};
  if (window == "detec") return {p.DetecLeft, p.DetecTop, p.DetecWindowState};
  if (window == "track") return {p.TrackLeft, p.TrackTop, p.TrackWindowState};
  return {p.EmcLeft, p.EmcTop, p.EmcWindowState};
}

int16_t FieldAt(const QByteArray& settings, int offset) {
  return qFromLittleEndian<int16_t>(reinterpret_cast<const uchar*>(settings.constData()) + offset);
}

}  // namespace

class WindowPlacesTest : public HeldMainWindowTest {
 protected:
  QMdiSubWindow& Frame(const char* window) {
    QWidget* w = FindWindow(QString::fromLatin1(window));
    if (!w || !ChildFrame(w)) throw std::runtime_error(std::string(window) + " is not a child window");
    return *ChildFrame(w);
  }
  QSize Client() const { return mdi->MdiArea->viewport()->size(); }
  // The title bar: the frame's width, from its top down to where its inside begins.
  static QRect TitleBar(const QMdiSubWindow& frame) {
    return QRect(frame.pos(), QSize(frame.width(), frame.contentsMargins().top()));
  }
  QByteArray SettingsFile() const {
    QFile file(File("setting.def"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

TEST_F(WindowPlacesTest, EachWindowOpensWithItsWholeTitleBarInTheMainWindow) {
  const PlaceCase cases[] = {
      {"inside", "measur", 1500, 300, Edge::Kept, Edge::Kept},
      {"inside, touching the top left corner", "detec", 0, 0, Edge::Kept, Edge::Kept},
      {"partly left of the area", "detec", -600, 4500, Edge::Start, Edge::Kept},
      {"partly above the area", "measur", 7300, -150, Edge::Kept, Edge::Start},
      {"partly right of the area", "track", 14700, 3000, Edge::End, Edge::Kept},
      {"title bar partly below the area", "measur", 4500, 10350, Edge::Kept, Edge::End},
      {"body below the area, title bar inside", "track", 4500, 9000, Edge::Kept, Edge::Kept},
      {"far right and below", "measur", 32000, 20000, Edge::End, Edge::End},
      {"far left and above", "detec", -3000, -3000, Edge::Start, Edge::Start},
      {"plot far right and above", "grafik", 30000, -30000, Edge::End, Edge::Start},
      {"plot wider than the area, left of it", "grafik", -2000, 600, Edge::Start, Edge::Kept, 0, 20000},
      {"EMC window far right and below", "emc", 32000, 20000, Edge::End, Edge::End},
      {"minimised, far right and below", "measur", 32000, 20000, Edge::End, Edge::End, 1},
      {"maximised, far left and above", "detec", -3000, -3000, Edge::Start, Edge::Start, 2},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const QString window = QString::fromLatin1(c.window);
    WindowPlacementRecord places;
    const StoredPlace stored = PlaceOf(places, window);
    stored.left = c.left;
    stored.top = c.top;
    stored.state = c.state;
    places.GrafikWidth = c.grafikWidth;
    WriteSettings(places, window == "emc" ? kMeasModeStepped : kMeasModeAnalyzer);
    const QByteArray written = SettingsFile();
    Start();
    QCoreApplication::processEvents();

    QMdiSubWindow& frame = Frame(c.window);
    EXPECT_EQ(frame.isMinimized(), c.state == 1);
    EXPECT_EQ(frame.isMaximized(), c.state == 2);
    frame.showNormal();
    const QRect bar = TitleBar(frame);
    const QSize client = Client();
    EXPECT_TRUE(QRect(QPoint(0, 0), client).contains(bar) || (bar.width() > client.width() && bar.x() == 0))
        << bar.x() << "," << bar.y() << " " << bar.width() << "x" << bar.height() << " in " << client.width() << "x"
        << client.height();
    const auto expected = [](Edge edge, int stored, int endAt) {
      return edge == Edge::Kept ? TwipsToPixels(stored) : edge == Edge::Start ? 0 : endAt;
    };
    EXPECT_EQ(bar.x(), expected(c.x, c.left, client.width() - bar.width()));
    EXPECT_EQ(bar.y(), expected(c.y, c.top, client.height() - bar.height()));
    // Opening windows writes nothing.
    EXPECT_EQ(SettingsFile(), written);

    mdi.reset();
    QCoreApplication::processEvents();
  }
}

// The places of the first start, after the windows open again through the menus, are what
// "E&xit" writes: a moved window where it was moved to, a window inside where it was stored.
TEST_F(WindowPlacesTest, MenusOpenThePanelsInViewAndExitKeepsWhereTheyAre) {
  WindowPlacementRecord places;
  places.MeasurLeft = 32000;
  places.MeasurTop = 20000;
  places.DetecLeft = -3000;
  places.DetecTop = -3000;
  places.TrackLeft = 4500;
  places.TrackTop = 900;
  WriteSettings(places, kMeasModeAnalyzer);
  const QByteArray written = SettingsFile();
  Start();
  QCoreApplication::processEvents();
  const QSize client = Client();
  const QPoint measurAt(client.width() - Frame("measur").width(), client.height() - TitleBar(Frame("measur")).height());
  EXPECT_EQ(Frame("measur").pos(), measurAt);
  EXPECT_EQ(Frame("detec").pos(), QPoint(0, 0));

  // Settings > Measurement after the panel was closed, Mode > EMC and back to Normal.
  Frame("measur").close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_EQ(FindWindow(QStringLiteral("measur")), nullptr);
  mdi->MenuItem(QStringLiteral("Measurement"))->trigger();
  EXPECT_EQ(Frame("measur").pos(), measurAt);
  mdi->MenuItem(QStringLiteral("mnuemc"))->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  mdi->MenuItem(QStringLiteral("mnunormal"))->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(Frame("measur").pos(), measurAt);
  EXPECT_EQ(Frame("detec").pos(), QPoint(0, 0));
  EXPECT_EQ(Frame("track").pos(), QPoint(300, 60));
  EXPECT_EQ(SettingsFile(), written);

  mdi->MenuItem(QStringLiteral("mnuBeenden"))->trigger();
  QCoreApplication::processEvents();
  const QByteArray exited = SettingsFile();
  ASSERT_EQ(exited.size(), 197);
  EXPECT_EQ(FieldAt(exited, 16), PixelsToTwips(measurAt.x()));
  EXPECT_EQ(FieldAt(exited, 18), PixelsToTwips(measurAt.y()));
  EXPECT_EQ(FieldAt(exited, 22), 0);
  EXPECT_EQ(FieldAt(exited, 24), 0);
  EXPECT_EQ(FieldAt(exited, 28), 4500);
  EXPECT_EQ(FieldAt(exited, 30), 900);
  ExpectPromptsSatisfied(prompts);
}

// At start the window stored maximised lies behind every other window, whichever it is and
// whenever it opens: the others show over it in their stored states and places (a minimised
// one's bar in view), the active one lies in front, and opening writes nothing. Activating the
// others one by one keeps them and the bars over it.
TEST_F(WindowPlacesTest, TheWindowStoredMaximisedLiesBehindTheOthersAtStart) {
  struct StoredState {
    const char* window;
    int16_t state;
  };
  struct Case {
    const char* name;
    uint8_t mode;
    std::vector<StoredState> stored;
    std::vector<const char*> opened;  // in the order they open
  };
  const std::vector<const char*> normalMode = {"grafik", "measur", "track", "detec"};
  const Case cases[] = {
      {"plot maximised, Measurement minimised", kMeasModeAnalyzer, {{"grafik", 2}, {"measur", 1}}, normalMode},
      {"plot maximised, Tracking minimised", kMeasModeAnalyzer, {{"grafik", 2}, {"track", 1}}, normalMode},
      {"Display Mode maximised", kMeasModeAnalyzer, {{"detec", 2}}, normalMode},
      {"Tracking maximised", kMeasModeAnalyzer, {{"track", 2}}, normalMode},
      {"Display Mode maximised, Measurement minimised", kMeasModeAnalyzer, {{"detec", 2}, {"measur", 1}},
       normalMode},
      {"EMC window maximised", kMeasModeStepped, {{"emc", 2}}, {"grafik", "emc"}},
      {"plot maximised, EMC window minimised", kMeasModeStepped, {{"grafik", 2}, {"emc", 1}}, {"grafik", "emc"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowPlacementRecord places;
    places.MeasurLeft = 7800;
    places.TrackLeft = 4500;
    places.TrackTop = 1500;
    for (const StoredState& s : c.stored) PlaceOf(places, QString::fromLatin1(s.window)).state = s.state;
    WriteSettings(places, c.mode);
    const QByteArray written = SettingsFile();
    const char* maximised = nullptr;
    for (const StoredState& s : c.stored)
      if (s.state == 2) maximised = s.window;
    ASSERT_NE(maximised, nullptr);

    const auto expectOverTheMaximised = [&] {
      const QList<QMdiSubWindow*> stacked = mdi->MdiArea->subWindowList(QMdiArea::StackingOrder);
      const auto depth = [&stacked, this](const char* window) { return stacked.indexOf(&Frame(window)); };
      for (const char* window : c.opened) {
        SCOPED_TRACE(window);
        const StoredPlace stored = PlaceOf(places, QString::fromLatin1(window));
        QMdiSubWindow& frame = Frame(window);
        EXPECT_EQ(frame.isMaximized(), stored.state == 2);
        EXPECT_EQ(frame.isMinimized(), stored.state == 1);
        if (stored.state == 0) {
          EXPECT_EQ(frame.pos(), QPoint(TwipsToPixels(stored.left), TwipsToPixels(stored.top)));
        }
        if (window != maximised) {
          EXPECT_GT(depth(window), depth(maximised));
        }
      }
      // Only minimised bars lie over the active window.
      QMdiSubWindow* active = mdi->MdiArea->activeSubWindow();
      ASSERT_NE(active, nullptr);
      for (qsizetype k = stacked.indexOf(active) + 1; k < stacked.size(); ++k) EXPECT_TRUE(stacked[k]->isMinimized());
    };
    Start();
    QCoreApplication::processEvents();
    expectOverTheMaximised();
    EXPECT_EQ(SettingsFile(), written);
    for (const char* window : c.opened) {
      if (window == maximised || Frame(window).isMinimized()) continue;
      SCOPED_TRACE(std::string("activated: ") + window);
      BringToFront(FindWindow(QString::fromLatin1(window)));
      QCoreApplication::processEvents();
      expectOverTheMaximised();
    }
    EXPECT_EQ(SettingsFile(), written);

    mdi.reset();
    QCoreApplication::processEvents();
  }
}
