#pragma once

#include <string>

namespace chromalyst::desktop {

// A folder for files the program keeps to itself, that no other local user
// can enter, list or plant a file or link in. `runtimeDir` (the value of
// XDG_RUNTIME_DIR, may be empty) gets a folder "chromalyst" when it is a
// folder of this user's that only this user can enter; otherwise a fresh
// folder "chromalyst-XXXXXX" is made in `tmpDir` (TMPDIR, /tmp when empty).
// Both are made with mode 0700; an existing "chromalyst" is taken only when it
// is a real folder (no link) of this user with no rights for others. Returns
// the path ending with '/'. Throws chromalyst::Error when no folder can be
// made.
struct PrivateFolder {
  std::string path;
  bool madeForThisRun = false;  // the fresh kind, to be removed at the end
};
PrivateFolder MakePrivateFolder(const std::string& runtimeDir, const std::string& tmpDir);

// The program's private folder, made on first use from the environment and
// kept for the rest of the run; a folder made for this run is removed with
// its content when the program ends.
const std::string& PrivateTempFolder();

// The export file: the private folder followed by "Chromalyst.xls".
std::string ExportFilePath();

// Before a Qt application is made: the toolkit wants a runtime folder of the
// user's (XDG_RUNTIME_DIR) and warns at every start when the session gives
// none (su, ssh without a login session, containers, CI), which means nothing
// to a user. When XDG_RUNTIME_DIR is missing or not a closed folder of this
// user, it is set to the program's private folder for this run.
void ProvideRuntimeFolder();

}  // namespace chromalyst::desktop
