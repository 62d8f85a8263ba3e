#pragma once
#include <QProgressDialog>

// Progress of the ready wait after connecting: 255 minus the unit's status byte. Its Cancel
// button (or closing it) ends the wait by clearing LinkState.ReadyWaitActive.
class ReadyWaitProgress : public QProgressDialog {
  Q_OBJECT
 public:
  ReadyWaitProgress();
  void SetStatus(int unitStatus);
};
