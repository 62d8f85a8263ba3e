-- Short EMC tests for the demo: the emulated unit's carrier at 145.5 MHz, -30 dBm, crosses the
-- limit line in both. scripts/demo runs this on the demo's own main database at every start: the
-- demo's tests are replaced by these rows (names compare without regard to case, as the program
-- compares them), everything else in the database is kept.
DELETE FROM test WHERE name COLLATE NOCASE IN ('Demo sweep + step 140-150 MHz', 'Demo stepped 144.5-146.5 MHz');
INSERT INTO test (name, config, peak, average, peakdet, avdet, rbw, ref, unit, atten,
                  horizontal, vertical, mode, leveldist, meastime, limitbezug,
                  startfreq, stopfreq, ambient) VALUES
  ('Demo sweep + step 140-150 MHz', '', 2, 0, 1, -1, 2, -27, 'dBmW', 10, -1, 0, 0, 0, 1, 0, 140, 150, 0),
  ('Demo stepped 144.5-146.5 MHz', '', 2, 0, 1, -1, 1, -27, 'dBmW', 10, -1, 0, 1, 0, 1, 0, 144.5, 146.5, 0);
