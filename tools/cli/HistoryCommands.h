#pragma once

#include "cli/HistoryOptions.h"
#include "store/Store.h"

namespace chromalyst::cli {

// The history commands, each on an open library; each returns the exit status.
int HistoryList(store::Store& library, const HistoryOptions& o);
int HistoryShow(store::Store& library, const HistoryOptions& o);
int HistoryStats(store::Store& library, const HistoryOptions& o);
int HistoryTrend(store::Store& library, const HistoryOptions& o);
int HistoryExport(store::Store& library, const HistoryOptions& o);
int HistoryDelete(store::Store& library, const HistoryOptions& o);
int HistoryImport(store::Store& library, const HistoryOptions& o);
int HistoryCompare(store::Store& library, const HistoryOptions& o);

// "chromalyst-cli history <command>: <text>" on standard error; returns `status`.
int HistoryFail(const HistoryOptions& o, const std::string& text, int status = 1);

}  // namespace chromalyst::cli
