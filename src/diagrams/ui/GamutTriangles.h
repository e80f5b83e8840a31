#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "diagrams/ToleranceCatalogue.h"
#include "platform/format/NumberFormat.h"

class QPushButton;

namespace chromalyst::diagrams {

class DiagramSet;

// The gamut buttons of the information panel.
struct GamutButtons {
  QPushButton* RBtn = nullptr;
  QPushButton* GBtn = nullptr;
  QPushButton* BBtn = nullptr;
  QPushButton* RGBBtn = nullptr;
  QPushButton* CLRBtn = nullptr;
};

// What the gamut handlers need from the rest of the window.
struct GamutHooks {
  std::function<QString()> edtX;  // displayed chromaticity texts
  std::function<QString()> edtY;
  std::function<XyPoint()> chromaticity;           // at full precision
  std::function<std::vector<XyPoint>()> spectrum;  // (wavelength, relative value)
  // An error message box with OK and Cancel; either answer only closes it.
  std::function<void(const QString& text)> errorBox;
  // Discards what the serial port has received but the loop has not read.
  std::function<void()> discardUnreadInput;
  // Disable both link timers on entry; enable both again on the way out.
  std::function<void()> holdTimers;
  std::function<void()> releaseTimers;
  // Runs a handler; errors go to the general error report.
  std::function<void(const std::function<void()>&)> runHandler;
  std::function<format::FormatSettings()> formatSettings;
};

// Colour-gamut corners and up to five triangles on Chart1, with the stored
// spectra of the corners on Chart. The state (`LbChart` and the six corner
// fields `EdXr` .. `EdYb`) lives here.
class GamutTriangles : public QObject {
  Q_OBJECT

 public:
  GamutTriangles(DiagramSet& diagrams, const GamutButtons& buttons, GamutHooks hooks);

  void RBtnClick();
  void GBtnClick();
  void BBtnClick();
  void RGBBtnClick();
  void CLRBtnClick();

  // The triangle counter "0" .. "5" and the corner fields, as texts.
  const QString& LbChart() const { return lbChart_; }
  const QString& EdXr() const { return corners_[0].x; }
  const QString& EdYr() const { return corners_[0].y; }
  const QString& EdXg() const { return corners_[1].x; }
  const QString& EdYg() const { return corners_[1].y; }
  const QString& EdXb() const { return corners_[2].x; }
  const QString& EdYb() const { return corners_[2].y; }

 private:
  struct Corner {
    QString x = QStringLiteral("0.000");
    QString y = QStringLiteral("0.000");
  };
  enum CornerIndex { kRed = 0, kGreen = 1, kBlue = 2 };

  void Capture(CornerIndex corner);
  void DrawTriangle();
  void Erase();
  void Held(const std::function<void()>& body);
  double CornerValue(const QString& text) const;
  void ClearSeries(std::initializer_list<SeriesId> ids);

  DiagramSet& diagrams_;
  GamutHooks hooks_;
  QString lbChart_ = QStringLiteral("0");
  Corner corners_[3];
};

}  // namespace chromalyst::diagrams
