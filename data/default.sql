-- Main database default.mdb: every table of the user's definitions, and the rows a fresh
-- installation starts with. The build runs this whole script in one transaction.
--
-- Column types: TEXT(n) text of at most n characters, MEMO long text, BYTE 0..255,
-- SHORT 16-bit, LONG 32-bit, SINGLE 32-bit float, DOUBLE, BOOLEAN -1/0, DATETIME.
-- Values of SINGLE columns are written as their exact 32-bit float values (0.15 as
-- 0.15000000596046448), so that a frequency looked up as a 32-bit float finds its point.
-- Levels in dBmW never include the offset of a display unit: 40 dBµV is stored as -67.

-- Layout version of this database; the row with the highest number counts.
CREATE TABLE version (
  versionnr SINGLE
);
INSERT INTO version (versionnr) VALUES (1.100000023841858);

-- Time constants of the simulated quasi-peak detector, below 30 MHz and from 30 MHz:
-- charge (tauf) and discharge (tent). Only the first row is used.
CREATE TABLE qpeak (
  "tauf-30" SINGLE,
  "tauf-1000" SINGLE,
  "tent-30" SINGLE,
  "tent-1000" SINGLE
);
INSERT INTO qpeak ("tauf-30", "tauf-1000", "tent-30", "tent-1000") VALUES (1, 1, 160, 550);

-- Display level units: the dB added to a level in dBmW to show it in the unit.
CREATE TABLE unit (
  unitname TEXT(20),
  unitoffset SINGLE
);
INSERT INTO unit (unitname, unitoffset) VALUES ('dBmW', 0);
INSERT INTO unit (unitname, unitoffset) VALUES ('dBµV', 107);

-- Named analyzer and display settings stored by the user. The two limit columns hold
-- numbers crossed against their names: averagename holds the max-hold (peak) limit line,
-- maxholdname the average limit line.
CREATE TABLE settings (
  name TEXT(81),
  centerfreq SINGLE,
  reflevel SINGLE,
  attenuator SINGLE,
  bandwith SHORT,
  videofilter BYTE,
  span SHORT,
  unit TEXT(20),
  correctionon BYTE,
  configname TEXT(80),
  readmode BYTE,
  viewsample BYTE,
  viewaverage BYTE,
  viewmaxhold BYTE,
  viewb BYTE,
  viewab BYTE,
  viewlimitmax BYTE,
  viewlimitave BYTE,
  averagename LONG,
  maxholdname LONG,
  tgon BYTE,
  tglevel SINGLE,
  calc BYTE
);

-- Limit lines: one head row per line. loga: the level runs linearly in the logarithm of
-- the frequency between points. Distance: measuring distance in metres the limit is
-- defined for. limunit: the unit in which the editor shows the levels.
CREATE TABLE LimitHead (
  limitnr LONG,
  limitname TEXT(80),
  limunit TEXT(20),
  loga BOOLEAN DEFAULT 0,
  Distance SINGLE DEFAULT 0,
  Radiated BOOLEAN DEFAULT 0,
  Memo MEMO,
  dat TEXT(50),
  tim TEXT(50)
);

-- Points of the limit lines: frequency in MHz, level in dBmW. A step in a line is two
-- points 1 kHz apart, since no two points of a line share a frequency.
CREATE TABLE LimitDef (
  limitnr LONG,
  frequency SINGLE,
  level_dbmw SINGLE
);
CREATE INDEX LimitDef_points ON LimitDef (limitnr, frequency);

-- Loss/gain components of the measuring chain. lostyp: 0 antenna, 1 loss component,
-- 2 gain component. Distance: for an antenna, the distance in metres its factors refer to.
CREATE TABLE losHead (
  losnr LONG,
  losname TEXT(80),
  lostyp SHORT DEFAULT 1,
  Distance SINGLE DEFAULT 0,
  Memo MEMO,
  dat TEXT(50),
  tim TEXT(50)
);

-- Points of the components: frequency in MHz and the dB added to a measured level.
-- Antenna factors and losses are positive; gains are stored negated (20 dB gain as -20).
CREATE TABLE losdef (
  losnr LONG,
  frequency SINGLE,
  level_dbmw SINGLE
);
CREATE INDEX losdef_points ON losdef (losnr, frequency);

-- The numbers last given to a limit line and to a loss/gain component (exactly one row).
CREATE TABLE MeasureCount (
  limitnr LONG,
  losnr LONG
);

-- Measuring chains: the component numbers in positions A (at the device under test,
-- normally the antenna) to E (at the analyzer input); 0 is an empty position.
CREATE TABLE config (
  configname TEXT(80) DEFAULT '',
  devicea LONG DEFAULT 0,
  deviceb LONG DEFAULT 0,
  devicec LONG DEFAULT 0,
  deviced LONG DEFAULT 0,
  devicee LONG DEFAULT 0
);

-- EMC test definitions. peak/average: limit line numbers (0 none); peakdet 0 peak,
-- 1 quasi-peak; rbw 0 400 kHz, 1 120 kHz, 2 9 kHz; ref: reference level in dBmW without
-- attenuator and unit offset; mode 0 sweep + step, 1 step; leveldist: margin in dB to the
-- limit line; meastime: seconds per swept segment; limitbezug 0 compare with the peak
-- line, 1 with the average line; frequencies in MHz; ambient: measure the ambient first.
-- A test added with only its name takes these defaults: no configuration, no limit lines,
-- peak detector at 120 kHz, -30 dBmW with 10 dB attenuation, horizontal, 30-1000 MHz.
CREATE TABLE test (
  name TEXT(80) DEFAULT '',
  config TEXT(80) DEFAULT ' ',
  peak LONG DEFAULT 0,
  average LONG DEFAULT 0,
  peakdet SHORT DEFAULT 0,
  avdet BOOLEAN DEFAULT 0,
  rbw SHORT DEFAULT 1,
  ref SINGLE DEFAULT -30,
  unit TEXT(20) DEFAULT 'dBmW',
  atten SINGLE DEFAULT 10,
  horizontal BOOLEAN DEFAULT -1,
  vertical BOOLEAN DEFAULT 0,
  mode SHORT DEFAULT 0,
  leveldist SINGLE DEFAULT 0,
  meastime SHORT DEFAULT 1,
  limitbezug SHORT DEFAULT 0,
  startfreq SINGLE DEFAULT 30,
  stopfreq SINGLE DEFAULT 1000,
  ambient BOOLEAN DEFAULT 0
);

-- Starter library: CISPR 32 class B emission limits (dBµV and dBµV/m, stored in dBmW).
INSERT INTO LimitHead (limitnr, limitname, limunit, loga, Distance, Radiated, Memo) VALUES
  (1, 'CISPR 32 B radiated QP 10 m', 'dBµV', 0, 10, -1,
   'Class B radiated emission, quasi-peak, 10 m: 30-230 MHz 30 dBµV/m, 230-1000 MHz 37 dBµV/m'),
  (2, 'CISPR 32 B radiated QP 3 m', 'dBµV', 0, 3, -1,
   'Class B radiated emission, quasi-peak, 3 m: 30-230 MHz 40 dBµV/m, 230-1000 MHz 47 dBµV/m'),
  (3, 'CISPR 32 B conducted QP', 'dBµV', -1, 0, 0,
   'Class B conducted emission on the mains port, quasi-peak: 0.15-0.5 MHz 66 to 56 dBµV, 0.5-5 MHz 56 dBµV, 5-30 MHz 60 dBµV'),
  (4, 'CISPR 32 B conducted AV', 'dBµV', -1, 0, 0,
   'Class B conducted emission on the mains port, average: 0.15-0.5 MHz 56 to 46 dBµV, 0.5-5 MHz 46 dBµV, 5-30 MHz 50 dBµV');

INSERT INTO LimitDef (limitnr, frequency, level_dbmw) VALUES
  (1, 30, -77), (1, 230, -77), (1, 230.00100708007812, -70), (1, 1000, -70),
  (2, 30, -67), (2, 230, -67), (2, 230.00100708007812, -60), (2, 1000, -60),
  (3, 0.15000000596046448, -41), (3, 0.5, -51), (3, 5, -51), (3, 5.000999927520752, -47), (3, 30, -47),
  (4, 0.15000000596046448, -51), (4, 0.5, -61), (4, 5, -61), (4, 5.000999927520752, -57), (4, 30, -57);

-- An example antenna (factors in dB/m, calibrated at 3 m) and an example cable (loss in dB).
INSERT INTO losHead (losnr, losname, lostyp, Distance, Memo) VALUES
  (1, 'Biconical/log-periodic antenna', 0, 3, 'Example antenna factors 30-1000 MHz at 3 m'),
  (2, 'Cable 10 m', 1, 0, 'Example coaxial cable loss 30-1000 MHz');

INSERT INTO losdef (losnr, frequency, level_dbmw) VALUES
  (1, 30, 19.5), (1, 40, 14), (1, 50, 10.5), (1, 60, 8.5), (1, 80, 7), (1, 100, 9.5),
  (1, 150, 10), (1, 200, 11), (1, 300, 13), (1, 400, 15.5), (1, 500, 17.5), (1, 600, 19),
  (1, 700, 20), (1, 800, 21), (1, 900, 22), (1, 1000, 23.5),
  (2, 30, 0.5), (2, 100, 1), (2, 200, 1.5), (2, 300, 1.75), (2, 500, 2.25), (2, 700, 2.75),
  (2, 1000, 3.25);

INSERT INTO MeasureCount (limitnr, losnr) VALUES (4, 2);

INSERT INTO config (configname, devicea, deviceb, devicec, deviced, devicee) VALUES
  ('Antenna 3 m + cable', 1, 2, 0, 0, 0);

-- Radiated class B tests, 30-1000 MHz at 120 kHz with quasi-peak, both polarisations.
INSERT INTO test (name, config, peak, average, peakdet, avdet, rbw, ref, unit, atten,
                  horizontal, vertical, mode, leveldist, meastime, limitbezug,
                  startfreq, stopfreq, ambient) VALUES
  ('CISPR 32 B radiated 10 m sweep + step', 'Antenna 3 m + cable', 1, 0, 1, 0, 1, -40, 'dBµV', 10,
   -1, -1, 0, -6, 2, 0, 30, 1000, 0),
  ('CISPR 32 B radiated 3 m step', 'Antenna 3 m + cable', 2, 0, 1, 0, 1, -40, 'dBµV', 10,
   -1, -1, 1, -6, 2, 0, 30, 1000, 0);
