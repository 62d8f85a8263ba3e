#pragma once
#include <QString>
#include <ostream>

// Failure messages show texts as text. Every file of one test executable must see the same
// printer, so each fixture header that compares texts includes this one.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
