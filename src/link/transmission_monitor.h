#pragma once
#include <QString>
#include <QWidget>

class QLabel;

// The transmission monitor "Transmission": the characters sent (Label3), the characters received
// (Label4) and their decimal codes (Label5). Written only while LinkState.ShowTransmission is 1;
// the first write creates and shows it, closing it destroys it.
class Tr : public QWidget {
  Q_OBJECT
 public:
  Tr();
  QLabel* Label1;  // "Send"
  QLabel* Label2;  // "Receive"
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
};

// The open monitor, or nullptr.
Tr* OpenTransmissionMonitor();

// Writes of the link; each does nothing while ShowTransmission is not 1.
void MonitorClearAll();       // Label3, Label4 and Label5 emptied
void MonitorClearReceived();  // Label4 and Label5 emptied
void MonitorSent(QChar c);
// Appends a received character to Label4 and its code as " code;" to Label5.
void MonitorReceived(const QString& c);
