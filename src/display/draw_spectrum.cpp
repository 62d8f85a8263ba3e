#include "display/draw_spectrum.h"

#include "core/busy.h"
#include "core/records/records.h"
#include "display/grafik.h"
#include "display/render_stages.h"
#include "storage/displayed_file.h"
#include "storage/main_database.h"

void DrawSpectrum() {
  DisplayStateRecord& ds = DisplayState;
  if (ds.Drawing == 1) return;
  BusyOn();
  ds.Drawing = 1;
  grafik& g = Grafik();
  DisplayedFileReads fileReads;
  {
    // A limit line that another program keeps from being read is drawn at the next redraw: the
    // window never waits for the main database here. The limit lines are its only reads of it.
    const MainDatabaseLockWait noWait(platform::LockWait::None);
    // Each limit line can widen the range once, so a drawing takes at most three passes.
    for (int passes = 0; passes < 3; ++passes) {
      RenderPass pass;
      ds.PeakLevel = -1000;
      ClearPlotAreas();
      SetVerticalScales();
      g.Picture1()->Surface().SetDrawWidth(1);
      ApplyLogAxisRule();
      g.Picture1()->Surface().SetDrawWidth(1);
      ShowDistanceWithOffset();
      DrawFrequencyGrid();
      ShowUnitName();
      DrawLevelGrid();
      g.Picture1()->Surface().SetDrawWidth(2);
      DrawLimitLines(pass);
      if (!pass.restart) break;
    }
  }
  g.Picture1()->Surface().SetDrawWidth(1);
  DrawTraceStage();
  FinishRedraw();
  fileReads.End();
}
