#pragma once

#include <QString>
#include <vector>

#include "shell/LanguageStore.h"

namespace chromalyst::shell::testing {

// The settings store of a test: what is stored, and every write.
class FakeLanguageStore final : public ILanguageStore {
 public:
  QString ReadLanguage() override { return stored; }
  void WriteLanguage(const QString& language) override {
    stored = language;
    writes.push_back(language);
  }
  QString stored;
  std::vector<QString> writes;
};

}  // namespace chromalyst::shell::testing
