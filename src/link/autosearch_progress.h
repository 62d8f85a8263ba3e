#pragma once
#include <QProgressDialog>
#include <functional>

// Progress of the automatic port search: the port and the rate being tried. Its Cancel button
// (or closing it) calls `onCancel`; the search then ends at its next wait.
class AutosearchProgress : public QProgressDialog {
  Q_OBJECT
 public:
  explicit AutosearchProgress(std::function<void()> onCancel);
  void Trying(int port, int baud);
};
