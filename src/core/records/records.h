#pragma once
// Every program-wide record, and ResetRecords.
#include "core/records/analyzer_settings.h"
#include "core/records/auto_store_state.h"
#include "core/records/correction_cache.h"
#include "core/records/correction_setup.h"
#include "core/records/database_state.h"
#include "core/records/display_state.h"
#include "core/records/editor_state.h"
#include "core/records/emc_run_state.h"
#include "core/records/limit_selection.h"
#include "core/records/link_state.h"
#include "core/records/print_options.h"
#include "core/records/test_definition.h"
#include "core/records/single_measurement.h"
#include "core/records/trace_store.h"
#include "core/records/window_placement.h"

// Gives every field of every record its start-up value: releases open recordsets, connections
// and the serial port, detects the locale's decimal character and sets the main database path
// to default.mdb in the program folder. Start-up calls it first; tests call it between cases.
void ResetRecords();
