#include "storage/unreadable_file.h"

#include <QChar>

#include "platform/ui/prompts.h"

void SayFileCannotBeRead(const QString& path, bool inUse) {
  const QString text = inUse ? QStringLiteral("The file is in use by another program ( ") + path + QStringLiteral(" )")
                             : QStringLiteral("The file is not a measurement or EMC result file:") + QChar(13) + path;
  platform::MsgBox(text, platform::MsgBoxButtons::Ok, QStringLiteral("Select Measurement"),
                   platform::MsgBoxIcon::Critical);
}
