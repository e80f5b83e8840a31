/*
 * Resolves where the CRI workbook lives, and makes it from the first template that is a regular
 * file when it is missing. Errors from the existence checks land in `error` and count as "not
 * there".
 */
#include "rendering/WorkbookLocation.h"

#include <unistd.h>

#include <system_error>

#include "platform/Error.h"

namespace chromalyst::rendering {

namespace fs = std::filesystem;

fs::path LocateWorkbook(const WorkbookPlaces& places) {
  std::error_code error;
  // An error while checking for the marker counts as no marker, so the per-user folder is used.
  const bool portable = fs::exists(places.programDir / kPortableMarkerName, error);
  const fs::path folder = portable ? places.programDir : places.dataDir;
  const fs::path workbook = folder / kWorkbookName;
  if (fs::exists(workbook, error)) return workbook;
  for (const fs::path& candidate : places.templates) {
    if (!fs::is_regular_file(candidate, error)) continue;
    // Its error is not checked here. copy_file resets `error`, so only a failing copy counts as a
    // failure.
    fs::create_directories(folder, error);
    // Copied under a temporary name and renamed, so a second program starting at
    // the same moment never opens half a copy.
    const fs::path partial =
        folder / ("." + std::string(kWorkbookName) + ".new" + std::to_string(::getpid()));
    fs::copy_file(candidate, partial, fs::copy_options::overwrite_existing, error);
    if (!error) fs::rename(partial, workbook, error);
    // Only the first regular-file template is tried. A failure with it throws rather than moving
    // on to the next candidate.
    if (error) {
      fs::remove(partial, error);
      throw Error("The workbook \"" + workbook.string() + "\" cannot be made from the template \"" +
                  candidate.string() + "\".");
    }
    return workbook;
  }
  throw Error("The workbook \"" + workbook.string() + "\" does not exist, and no template \"" +
              std::string(kWorkbookTemplateName) + "\" was found to make it from.");
}

}  // namespace chromalyst::rendering
