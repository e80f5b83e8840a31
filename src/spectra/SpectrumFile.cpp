#include "spectra/SpectrumFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/Error.h"
#include "spectra/DelimitedText.h"

namespace chromalyst::spectra {

namespace {

// A document whose first character that is no blank opens a tag is XML; the
// XML reader also takes it in UTF-16, which starts with its byte order mark.
bool LooksLikeXml(std::string_view text) {
  if (text.substr(0, 4) == std::string_view("\xFF\xFE<\0", 4) ||
      text.substr(0, 4) == std::string_view("\xFE\xFF\0<", 4)) {
    return true;
  }
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  return first != std::string_view::npos && text[first] == '<';
}

std::string Stem(const std::string& origin) {
  return std::filesystem::path(origin).stem().string();
}

}  // namespace

LoadedSpectrum ParseSpectrumText(std::string_view text, const std::string& origin) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  LoadedSpectrum loaded;
  if (LooksLikeXml(text)) {
    loaded.document = ParseTm27(text, origin);
    loaded.format = SpectralFormat::Tm27;
    loaded.title = loaded.document.header.description;
  } else {
    loaded = ParseDelimitedSpectrum(text, origin);
  }
  if (loaded.title.empty()) loaded.title = Stem(origin);
  return loaded;
}

LoadedSpectrum ReadSpectrumFile(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) throw UnreadableFile("cannot open " + path + ": " + std::strerror(errno));
  std::string text;
  char chunk[4096];
  std::size_t n = 0;
  while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    // Read by size, not by stat: a pipe or device has none.
    if (text.size() + n > kMaxSpectrumFileBytes) {
      throw Error(path + ": too large for a spectrum (more than " +
                  std::to_string(kMaxSpectrumFileBytes / (1024 * 1024)) + " MiB)");
    }
    text.append(chunk, n);
  }
  if (std::ferror(file.get()))
    throw UnreadableFile("cannot read " + path + ": " + std::strerror(errno));
  return ParseSpectrumText(text, path);
}

}  // namespace chromalyst::spectra
