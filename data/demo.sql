-- Short EMC tests for the demo (scripts/demo adds them to the demo's own main database): the
-- emulated unit's carrier at 145.5 MHz, -30 dBm, crosses the limit line in both.
INSERT INTO test (name, config, peak, average, peakdet, avdet, rbw, ref, unit, atten,
                  horizontal, vertical, mode, leveldist, meastime, limitbezug,
                  startfreq, stopfreq, ambient) VALUES
  ('Demo sweep + step 140-150 MHz', '', 2, 0, 1, -1, 2, -27, 'dBmW', 10, -1, 0, 0, 0, 1, 0, 140, 150, 0),
  ('Demo stepped 144.5-146.5 MHz', '', 2, 0, 1, -1, 1, -27, 'dBmW', 10, -1, 0, 1, 0, 1, 0, 144.5, 146.5, 0);
