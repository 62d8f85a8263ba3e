/*
 * Builds the main window: a toolbar strip of check boxes and buttons above the child-window area,
 * a menu bar grown from the flat kMenuTree table, and two timers. Menu items and controls carry
 * their names as objectName, and MenuItem finds an item by that name, which is how handlers are
 * connected and how the services reach the menus. The constructor builds the toolbar and menus
 * before creating the timers, then sets the child-window area, registers the program's windows and
 * installs the services; the destructor removes the services first. A close is refused while an
 * EMC run is active.
 */
#include "mainwindow/mdi.h"

#include "emc/run_activity.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/records/records.h"
#include "core/twips.h"
#include "core/widgets/control_events.h"
#include "core/widgets/make_widgets.h"
#include "core/widgets/mouse_up.h"
#include "core/window_registry.h"
#include "core/window_services.h"
#include "display/grafik.h"
#include "mainwindow/window_catalog.h"

namespace {

// One entry of the menu tree: its depth (0 = menu bar), name and caption.
struct MenuEntry {
  int depth;
  const char* name;
  const char* caption;
};

// Menu tree in display order: an entry followed by a deeper one becomes a submenu and holds the
// deeper entries that follow, up to the next entry of its own depth or less. A caption of "-"
// makes a separator. For example mnuload (depth 1) is followed by mnulsettings (depth 2), so Load
// becomes a submenu of Data holding Settings and Measurements.
constexpr MenuEntry kMenuTree[] = {
    {0, "mnuKonfiguration", "&Data"},
    {1, "mnuload", "&Load"},
    {2, "mnulsettings", "&Settings"},
    {2, "mnulmeasure", "&Measurements"},
    {1, "mnusave", "&Save"},
    {2, "mnussettings", "&Settings"},
    {2, "mnusmeasurement", "&Measurement"},
    {1, "mnutrena", "-"},
    {1, "mnunew", "&New/Copy"},
    {2, "mnunewlim", "&Limitdefinition"},
    {2, "mnulosnew", "Loss/Gain-&Components"},
    {2, "mnuconfnew", "C&onfig"},
    {2, "mnunedit", "&EMC-Test"},
    {1, "mnuopen", "&Edit"},
    {2, "mnulimitdef", "&Limitdefinition"},
    {2, "mnuopenlos", "Loss/Gain-&Components"},
    {2, "mnuconfigdef", "C&onfig"},
    {2, "mnutestdef", "&EMC-Test"},
    {1, "tenn1", "-"},
    {1, "mnudelete", "&Delete"},
    {2, "mnudellim", "&Limitdefinition"},
    {2, "mnudelloss", "Loss/Gain-&Components"},
    {2, "mnudelconf", "C&onfig"},
    {2, "mnudtest", "&EMC-Test"},
    {1, "mnutrenn", "-"},
    {1, "mnuprint", "&Print"},
    {1, "mnuprsetup", "Prin&ter setup"},
    {1, "trn1", "-"},
    {1, "mnuseldata", "D&atabase selection"},
    {1, "trenn6", "-"},
    {1, "mnuBeenden", "E&xit"},
    {0, "settings", "&Settings"},
    {1, "mnuconf", "&Configuration"},
    {1, "mnutrenf", "-"},
    {1, "Measurement", "&Measurement"},
    {1, "Detectors", "&Display Mode"},
    {1, "Tracking", "&Tracking"},
    {0, "mnumode", "&Mode"},
    {1, "mnunormal", "&Normal"},
    {1, "mnuemc", "&EMC"},
    {1, "trns", "-"},
    {1, "mnuautostore", "&Autostore"},
    {0, "mnuhlp", "?"},
    {1, "mnuhelp", "&Help"},
    {1, "trnq", "-"},
    {1, "mnuhlp_deu", "&Deutsch"},
    {1, "mnuhlp_eng", "&English"},
    {1, "trnr", "-"},
    {1, "mnuabout", "&About/Support"},
};

// Menu items that open a window by asking it to repaint, and the window.
constexpr std::pair<const char*, const char*> kOpeningItems[] = {
    {"mnulsettings", "loadset"}, {"mnussettings", "saveset"}, {"mnunewlim", "newlim"},
    {"mnulosnew", "newlos"},     {"mnuconfnew", "newconf"},   {"mnunedit", "newtest"},
    {"mnulimitdef", "Limitdef"}, {"mnuopenlos", "losdef"},    {"mnuconfigdef", "configdef"},
    {"mnutestdef", "test"},      {"mnudellim", "dellim"},     {"mnudelloss", "dellos"},
    {"mnudelconf", "delconf"},   {"mnudtest", "deltest"},     {"mnuprint", "setprn"},
    {"mnuabout", "about"},
};

// Menu items that only load their window (a loaded one comes to the front unrepainted).
constexpr std::pair<const char*, const char*> kLoadingItems[] = {
    {"Measurement", "measur"}, {"Detectors", "detec"}, {"Tracking", "track"}};

// Toolbar buttons take no keyboard focus, so clicking one leaves the focus where it was.
QPushButton* ToolbarButton(QWidget* strip, const char* name, const QString& caption) {
  auto* button = MakeButton(strip, name, caption);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

void ToolbarStrip::mousePressEvent(QMouseEvent* event) {
  // A button that ignores a press (a right-click on a toolbar button) passes it on to the strip:
  // only a press on the strip itself makes a click.
  pressed_ = childAt(event->position().toPoint()) == nullptr;
  QWidget::mousePressEvent(event);
}

void ToolbarStrip::mouseReleaseEvent(QMouseEvent* event) {
  // A click needs both the press on the bare strip and the release inside the strip's rectangle.
  // pressed_ is reset either way, so a later release cannot reuse an old press.
  const bool click = pressed_ && rect().contains(event->position().toPoint());
  pressed_ = false;
  QWidget::mouseReleaseEvent(event);
  // The signal is emitted only after the base handler has run.
  if (click) emit clicked();
}

// The frame is a column: the toolbar strip on top and the window area below, which takes all spare
// height (stretch 1).
MDI::MDI(std::unique_ptr<platform::FolderLock> programFolder) : programFolder_(std::move(programFolder)) {
  setObjectName(QStringLiteral("MDI"));
  setWindowTitle(QStringLiteral("Quarnel"));

  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  Picture1 = new ToolbarStrip(central);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  MdiArea = new QMdiArea(central);
  MdiArea->setObjectName(QStringLiteral("MDIClient"));
  column->addWidget(Picture1);
  column->addWidget(MdiArea, 1);
  setCentralWidget(central);
  // The starting size is given in twips and converted to pixels.
  resize(TwipsToPixels(15600), TwipsToPixels(11200));

  BuildToolbar();
  BuildMenus();

  // Timer1 ticks every second and Timer2 every 10 ms. Neither is started here: Timer1 starts in
  // Form_Load and Timer2 through the EnableTimer2 service.
  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &MDI::Timer1_Timer);
  Timer2 = new QTimer(this);
  Timer2->setObjectName(QStringLiteral("Timer2"));
  Timer2->setInterval(10);
  connect(Timer2, &QTimer::timeout, this, &MDI::Timer2_Timer);

  // Child windows go into MdiArea from here on. The services are installed last, once every
  // control they reach exists.
  SetChildWindowArea(MdiArea);
  RegisterProgramWindows();
  InstallServices();
}

// Services are removed first, so no caller reaches this window while it is being destroyed. The
// window area is cleared only if it is still this one.
MDI::~MDI() {
  RemoveServices();
  if (ChildWindowArea() == MdiArea) SetChildWindowArea(nullptr);
}

void MDI::BuildToolbar() {
  auto* row = new QHBoxLayout(Picture1);
  row->setContentsMargins(6, 3, 6, 3);
  // RM acts on mouse release (MouseUpCheck). Auto acts on every toggle, including one made in code
  // such as through SetAutoCheck.
  ckrm = new MouseUpCheck(QStringLiteral("RM"), Picture1, "ckrm");
  ckauto = new QCheckBox(QStringLiteral("Auto"), Picture1);
  ckauto->setObjectName(QStringLiteral("ckauto"));
  Command1 = ToolbarButton(Picture1, "Command1", QStringLiteral("Print"));
  Command2 = ToolbarButton(Picture1, "Command2", QStringLiteral("Read"));
  Command3 = ToolbarButton(Picture1, "Command3", QStringLiteral("Set/Read"));
  Command4 = ToolbarButton(Picture1, "Command4", QStringLiteral("Erase"));
  Command5 = ToolbarButton(Picture1, "Command5", QStringLiteral("Notes"));
  Command6 = ToolbarButton(Picture1, "Command6", QStringLiteral("Toolbox"));
  // The Toolbox button stays hidden until the ShowToolbox service shows it.
  Command6->setVisible(false);
  for (QWidget* w : std::initializer_list<QWidget*>{ckrm, ckauto, Command1, Command2, Command3, Command4,
                                                   Command5, Command6})
    row->addWidget(w);
  row->addStretch(1);

  connect(ckrm, &MouseUpCheck::mouseUp, this, &MDI::ckrm_MouseUp);
  connect(ckauto, &QCheckBox::toggled, this, &MDI::ckauto_Click);
  connect(Command1, &QPushButton::clicked, this, &MDI::Command1_Click);
  connect(Command2, &QPushButton::clicked, this, &MDI::Command2_Click);
  connect(Command3, &QPushButton::clicked, this, &MDI::Command3_Click);
  connect(Command4, &QPushButton::clicked, this, &MDI::Command4_Click);
  connect(Command5, &QPushButton::clicked, this, &MDI::Command5_Click);
  new MouseUpAction(Command6, [this] { Command6_MouseUp(); });
  connect(Picture1, &ToolbarStrip::clicked, this, &MDI::Picture1_Click);
}

void MDI::BuildMenus() {
  // parents[d] holds the menu last opened at depth d; an entry at depth d goes into parents[d -
  // 1]. The tree is at most three levels deep.
  QMenu* parents[3] = {};
  for (const MenuEntry& entry : kMenuTree) {
    const QString name = QString::fromLatin1(entry.name);
    const QString caption = QString::fromUtf8(entry.caption);
    // Looks one entry ahead; the last entry never has children.
    const bool hasChildren = (&entry + 1 < std::end(kMenuTree)) && (&entry + 1)->depth > entry.depth;
    // Every depth-0 entry becomes a menu on the bar, even one with no children.
    if (entry.depth == 0 || hasChildren) {
      QMenu* menu = entry.depth == 0 ? menuBar()->addMenu(caption) : parents[entry.depth - 1]->addMenu(caption);
      menu->setObjectName(name);
      // The menu and its action both carry the name, so MenuItem also finds a submenu through its
      // action.
      menu->menuAction()->setObjectName(name);
      parents[entry.depth] = menu;
      continue;
    }
    QMenu* parent = parents[entry.depth - 1];
    // Separators get their name too, so they can be found like any other item.
    QAction* action = caption == u"-" ? parent->addSeparator() : parent->addAction(caption);
    action->setObjectName(name);
  }

  // Only the two mode items are checkable, and Normal is marked at start-up.
  MenuItem(QStringLiteral("mnunormal"))->setCheckable(true);
  MenuItem(QStringLiteral("mnuemc"))->setCheckable(true);
  MenuItem(QStringLiteral("mnunormal"))->setChecked(true);
  // The help items stay disabled, and no handler is connected for them here.
  for (const char* inactive : {"mnuhelp", "mnuhlp_deu", "mnuhlp_eng"})
    MenuItem(QString::fromLatin1(inactive))->setEnabled(false);

  // Connects a named item's triggered signal. A name missing from kMenuTree gives a null item, and
  // then no connection is made.
  auto on = [this](const char* name, void (MDI::*handler)()) {
    connect(MenuItem(QString::fromLatin1(name)), &QAction::triggered, this, handler);
  };
  on("mnulmeasure", &MDI::mnulmeasure_Click);
  on("mnusmeasurement", &MDI::mnusmeasurement_Click);
  on("mnuprsetup", &MDI::mnuprsetup_Click);
  on("mnuseldata", &MDI::mnuseldata_Click);
  on("mnuBeenden", &MDI::mnuBeenden_Click);
  on("mnuconf", &MDI::mnuconf_Click);
  on("mnunormal", &MDI::mnunormal_Click);
  on("mnuemc", &MDI::mnuemc_Click);
  on("mnuautostore", &MDI::mnuautostore_Click);
  // Each window name is converted once and captured by value in its lambda.
  for (const auto& [item, window] : kOpeningItems) {
    const QString windowName = QString::fromLatin1(window);
    connect(MenuItem(QString::fromLatin1(item)), &QAction::triggered, this,
            [windowName] { OpenWindowInFront(windowName); });
  }
  for (const auto& [item, window] : kLoadingItems) {
    const QString windowName = QString::fromLatin1(window);
    connect(MenuItem(QString::fromLatin1(item)), &QAction::triggered, this, [windowName] { LoadWindowInFront(windowName); });
  }
}

// Searches all descendants, including actions inside submenus. Returns the first action with
// exactly this name, or nullptr when there is none.
QAction* MDI::MenuItem(const QString& name) const {
  for (QAction* action : findChildren<QAction*>(name))
    if (action->objectName() == name) return action;
  return nullptr;
}

void MDI::closeEvent(QCloseEvent* event) {
  // A refused close leaves the window open; it closes only on a later attempt, made after the run
  // has ended.
  if (EmcRunActive()) {
    // The run holds the unit and its result file: it is asked to stop, and the window stays.
    EmcRunState.StopRequested = 1;
    event->ignore();
    return;
  }
  // Form_Unload runs before the base class accepts the close.
  Form_Unload();
  QMainWindow::closeEvent(event);
}
