#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <ostream>

// Failure messages show texts as text, and places and sizes as numbers. Every file of one test
// executable must see the same printers, so each fixture header that compares them includes
// this one.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QPoint& p, std::ostream* os) { *os << p.x() << ',' << p.y(); }
inline void PrintTo(const QSize& s, std::ostream* os) { *os << s.width() << 'x' << s.height(); }
inline void PrintTo(const QRect& r, std::ostream* os) {
  *os << r.x() << ',' << r.y() << ' ' << r.width() << 'x' << r.height();
}
