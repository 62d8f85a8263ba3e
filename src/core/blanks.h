#pragma once
#include <QString>
#include <QStringView>

// The text without its leading and trailing blanks (other white space stays).
inline QString TrimBlanks(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin] == u' ') ++begin;
  while (end > begin && text[end - 1] == u' ') --end;
  return text.mid(begin, end - begin).toString();
}
