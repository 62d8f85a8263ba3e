#pragma once
#include <QString>
#include <functional>
#include <optional>

class QWidget;

// A window's state (0 normal, 1 minimised, 2 maximised) and its left, top, width and height in
// twips (15 per pixel) while in the normal state.
struct WindowGeometry {
  int state = 0;
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

// What the link, stored-data and display procedures need of windows that are built elsewhere
// (the main window, the analyzer panels, the EMC run window, the print preview). Each window
// fills in its entries when it is created; an entry left empty does nothing, so the procedures
// run the same with or without those windows.
struct WindowServicesRecord {
  // Main window
  std::function<void(const QString&)> SetMainCaption;  // the MDI caption
  std::function<void(int)> SetRmCheck;    // "RM" box set from code (runs no handler)
  std::function<int()> RmCheck;
  std::function<void(int)> SetAutoCheck;  // "Auto" box set from code (its click handler runs)
  std::function<void()> ShowToolbox;      // toolbar button "Toolbox" made visible
  std::function<void(bool emc)> SetModeChecks;  // "&EMC" / "&Normal" check marks
  std::function<void(bool enabled)> EnableSaveMeasurement;  // "&Measurement" under "&Save"
  // The Normal-mode menu items and toolbar controls that the EMC window takes over while it is
  // open: disabled (false) or enabled again (true).
  std::function<void(bool enabled)> EnableNormalModeControls;
  // True once the program's exit has begun (its windows are being closed).
  std::function<bool()> Unloading;
  // Autostore: ends a running series (the counter is kept).
  std::function<void()> StopAutostore;

  // Panels and windows: create when not open, then repaint from the records
  std::function<void()> RefreshMeasur;
  std::function<void()> RefreshDetec;
  std::function<void()> RefreshTrack;
  std::function<void()> RefreshEmc;
  std::function<void()> UnloadPanels;  // "Measurement", "Display Mode", "Tracking generator"
  std::function<void()> UnloadEmc;
  // The placement of the named window ("grafik", "measur", "detec", "track", "emc"); nothing
  // when that window is not open.
  std::function<std::optional<WindowGeometry>(const QString& window)> PlacementOf;

  // Plot window
  std::function<void()> DrawSpectrum;
  std::function<void(bool uncal)> ShowUncal;  // the UNCAL label

  // Main window: makes a window created elsewhere a child window of the main window.
  std::function<void(QWidget*)> AdoptChildWindow;
  // Main window: starts or stops Timer2, which runs one step of the stepped EMC run per tick.
  std::function<void(bool enabled)> EnableTimer2;

  // EMC runs and printing
  // Drops a test reload that the EMC window has pending (its TestReloadPending), so that it
  // does not load its test over the settings of a loaded result file.
  std::function<void()> CancelTestReload;
  // The EMC window's view boxes show the views of a result file whose settings were just taken.
  std::function<void()> ShowResultViews;
  std::function<void()> DrawPreviewPage;
  // Main window: an EMC run began (true) or has ended (false); the controls that must not act
  // during a run are disabled meanwhile.
  std::function<void(bool active)> EmcRunActiveChanged;
};

extern WindowServicesRecord WindowServices;

// Calls a service when a window provides it; otherwise does nothing (returns a default value).
template <typename F, typename... Args>
auto CallService(const std::function<F>& service, Args&&... args) {
  using Result = typename std::function<F>::result_type;
  if constexpr (std::is_void_v<Result>) {
    if (service) service(std::forward<Args>(args)...);
  } else {
    return service ? service(std::forward<Args>(args)...) : Result{};
  }
}
