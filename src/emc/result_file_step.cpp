/*
 * Makes NotStored failures from a failed database or recordset handle, keeping that handle's
 * LastError as the reason.
 */
#include "emc/result_file_step.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

NotStored::NotStored(const platform::Database& refused) : reason_(refused.LastError()) {}

NotStored::NotStored(const platform::Recordset& refused) : reason_(refused.LastError()) {}
