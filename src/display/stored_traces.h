#pragma once
#include <cstdint>

// Number of file rows that one thinned point stands for, less one: rows / 500, halves to the
// even neighbour; nothing beyond 255 (the factor then stays as it was).
bool DecimationFactorFor(int64_t rows, uint8_t& factor);

// Plot position of row j of a zero-span file of `rows` rows: j x 1,000,000 / rows.
double ZeroSpanRowPosition(int64_t j, int64_t rows);

#include <functional>

#include "storage/stored_rows.h"

// How the traces of a stored file are drawn, after the kind of file: by frequency (swept
// measurements, stepped results), as the result drawing (sweep-and-step results: memory and
// ambient lines, detector sticks at the candidates) or by row position (zero-span measurements).
enum class StoredDrawingKind { Swept, Result, ZeroSpan };
StoredDrawingKind StoredDrawingFor(uint8_t measMode, int16_t span);

// Rows per drawn point: DecimationFactor + 1 while "Economic" is on and the factor is above 5,
// else 1.
int StoredGroupSize();

// Where the walk draws; the plot window and the printed page each give their own.
struct StoredTraceDrawing {
  // A line of the column from point p to point q (frequencies mapped by the axis).
  std::function<void(const StoredPoint& p, const StoredPoint& q, StoredColumn column, uint8_t colour)> segment;
  // A stick at frequency f from level `from` up to level `to`.
  std::function<void(float f, int16_t from, int16_t to, uint8_t colour)> stick;
  // A line by plot position (zero span).
  std::function<void(double xa, int16_t ya, double xb, int16_t yb, uint8_t colour)> line;
};

// Opens the file on display (MeasFilePath) again as ViewFileDb, dropping ScratchRs, and its
// rows in frequency order; false when the file or its rows cannot be read. Noted as a read of
// the file on display (storage/displayed_file.h).
bool OpenViewFileRows(StoredRows& rows);

// Walks the rows once, forward, and draws the traces the view switches show. `group` rows form
// one drawn point (each level the group's highest, at its last frequency); a zero-span file
// puts row j at j x 1,000,000 / zeroSpanPoints. Sticks reach up from GrafikMin; a one-row file
// draws its sticks and no line.
void WalkStoredTraces(StoredRows& rows, StoredDrawingKind kind, int group, int64_t zeroSpanPoints,
                      const StoredTraceDrawing& draw);
