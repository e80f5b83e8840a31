#pragma once

#include <QLabel>
#include <QString>

#include "diagrams/ui/DiagramSet.h"

namespace chromalyst::diagrams {

// A label on any of the charts by its name, as a user's script sees it.
inline QLabel* FindLabel(const DiagramSet& set, const QString& name) {
  for (chart::TChart* c : set.Charts()) {
    if (auto* label = c->findChild<QLabel*>(name)) return label;
  }
  return nullptr;
}

inline QLabel* FindLabel(const DiagramSet& set, const char* name) {
  return FindLabel(set, QString::fromLatin1(name));
}

// A series of any of the charts by its name, as a user's script sees it;
// nullptr when absent or of another kind.
template <class S = chart::TChartSeries>
S* FindSeries(const DiagramSet& set, const QString& name) {
  for (chart::TChart* c : set.Charts()) {
    if (chart::TChartSeries* s = c->Series(name)) return qobject_cast<S*>(s);
  }
  return nullptr;
}

}  // namespace chromalyst::diagrams
