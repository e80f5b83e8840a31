// The "Light quality" window on its own: the table, the notes, the graphic,
// the once-a-second live updates and freezing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "fakes/LinkFakes.h"
#include "quality/QualityView.h"
#include "quality/ui/TLightQualityForm.h"
#include "quality/ui/VectorGraphicView.h"

namespace chromalyst::quality {
namespace {

// A frame as the instrument sends it: 61 points evenly over 380-780 nm,
// the illuminance head at `lux`.
TMeasurement Frame(const colorimetry::Spectrum& s, float lux) {
  TMeasurement m;
  m.Kind = 1;
  m.PhotometricValue = lux;
  for (int i = 0; i < SpectrumPointCount; ++i) {
    // Point i lies at 380 + 400·i/60 nm: i = 0 gives 380, i = 30 gives 580, i = 60 gives 780, a
    // step of about 6.67 nm.
    m.SpectrumWavelength[i] = static_cast<float>(380.0 + 400.0 * i / 60.0);
    // Each value is the spectrum sampled at that wavelength, divided by 100 and narrowed to float.
    m.SpectrumValue[i] = static_cast<float>(s.At(m.SpectrumWavelength[i]) / 100.0);
  }
  return m;
}

QString Value(TLightQualityForm& form, QualityRowIndex row) {
  // Column 1 holds the value; column 0 holds the row's label.
  return form.findChild<QTableWidget*>("GridQuality")->item(static_cast<int>(row), 1)->text();
}
QString Note(TLightQualityForm& form) {
  return form.findChild<QLabel*>("LblQualityNote")->text();
}

// Pixels of the source polygon's red in the drawn graphic.
int RedPixels(QWidget* graphic) {
  // grab renders the widget as drawn, so the count reflects the painted graphic rather than any
  // model state.
  const QImage image = graphic->grab().toImage();
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Only strongly saturated red passes these thresholds.
      if (c.red() > 180 && c.green() < 40 && c.blue() < 40) ++count;
    }
  return count;
}

TEST(LightQualityForm, ShowsTheSetTheNotesAndTheGraphic) {
  chromalyst::testing::FakeTime time;
  // The one FakeTime serves both constructor arguments, so Advance below drives the form's timing.
  TLightQualityForm form(time, time);
  // A '.' separator makes the expected texts read "70.1", "86.4".
  form.SetFormatSettings({'.'});
  // A fixed size keeps the graphic's geometry, and so the point inside bin 3 computed below, the
  // same on every run.
  form.resize(900, 480);
  form.show();
  auto* graphic = form.findChild<VectorGraphicView*>("VectorGraphic");
  ASSERT_NE(graphic, nullptr);
  EXPECT_EQ(RedPixels(graphic), 0);  // nothing measured yet
  EXPECT_EQ(Note(form), "Waiting for a spectrum");

  // 500 is the illuminance passed with the spectrum.
  form.ShowSpectrum(colorimetry::IlluminantF(2), 500);
  // Expected figures are F2's values rounded to the digits the table shows.
  EXPECT_EQ(Value(form, QualityRowIndex::Cct), "4224");
  EXPECT_EQ(Value(form, QualityRowIndex::Rf), "70.1");
  EXPECT_EQ(Value(form, QualityRowIndex::Rg), "86.4");
  EXPECT_EQ(Note(form), "All values valid");
  EXPECT_GT(RedPixels(graphic), 100);
  // A screenshot is saved only when this variable names a directory.
  if (const char* dir = std::getenv("CHROMALYST_QUALITY_SHOTS")) {
    form.grab().save(QString(dir) + "/light_quality_f2.png");
  }

  // Over a bin's sector the graphic names the bin and its shifts.
  const int side = std::min(graphic->width(), graphic->height());
  // The circle holds 16 bins of 2π/16 each, counted from angle 0 with bin 1 first, so 2.5 widths
  // lands in the middle of bin 3.
  const double angle = 2.5 * 2 * std::numbers::pi / 16;  // the middle of bin 3
  // Radius side/4 is half way to the edge; y is subtracted because screen y grows downward while
  // the angle turns counterclockwise.
  const QPoint inBin3(graphic->width() / 2 + qRound(side / 4.0 * std::cos(angle)),
                      graphic->height() / 2 - qRound(side / 4.0 * std::sin(angle)));
  const QString tip = graphic->ToolTipAt(inBin3);
  EXPECT_TRUE(tip.startsWith("Hue bin 3: Rf,h ")) << tip.toStdString();
  // A real tooltip event must show the same text ToolTipAt returns.
  QHelpEvent help(QEvent::ToolTip, inBin3, graphic->mapToGlobal(inBin3));
  QApplication::sendEvent(graphic, &help);
  EXPECT_EQ(QToolTip::text(), tip);

  // Switching language and separator redraws what is shown: Duv then reads "0,0018".
  form.SetLanguage(language::Language::Russian);
  form.SetFormatSettings({','});
  EXPECT_EQ(form.windowTitle(), "Качество света");
  EXPECT_EQ(form.findChild<QPushButton*>("BtnFreeze")->text(), "Заморозить");
  EXPECT_EQ(form.findChild<QTableWidget*>("GridQuality")->item(0, 0)->text(), "КЦТ по спектру, К");
  EXPECT_EQ(Value(form, QualityRowIndex::Duv), "0,0018");

  // A light without a CCT: a dash where a value cannot be, the note says why.
  colorimetry::Spectrum green;
  // A Gaussian at 530 nm, 4 nm wide at 1 nm steps, whose colour lies far from the Planckian locus.
  for (int nm = 380; nm <= 780; ++nm) {
    green.wavelengths.push_back(nm);
    green.values.push_back(std::exp(-std::pow((nm - 530) / 4.0, 2)));
  }
  // Back to English and '.', so the dash and note texts below match.
  form.SetLanguage(language::Language::English);
  form.SetFormatSettings({'.'});
  form.ShowSpectrum(green, 500);
  for (const auto row : {QualityRowIndex::Cct, QualityRowIndex::Duv, QualityRowIndex::Ra,
                         QualityRowIndex::Rf, QualityRowIndex::Rg})
    EXPECT_EQ(Value(form, row), QString::fromUtf8("\u2014"));
  // Melanopic DER needs no CCT, so it still has a value.
  EXPECT_FALSE(Value(form, QualityRowIndex::MelanopicDer).isEmpty());
  // Only the first digit of the reported distance is checked.
  EXPECT_TRUE(Note(form).startsWith("CCT undefined: the light lies 0.1"))
      << Note(form).toStdString();
}

TEST(LightQualityForm, AHiddenWindowKeepsTheNewestFrameForWhenItOpens) {
  chromalyst::testing::FakeTime time;
  TLightQualityForm form(time, time);
  // While hidden, offered frames are only kept; A replaces D65 as the newest.
  form.OfferFrame(Frame(colorimetry::IlluminantD65(), 300));
  form.OfferFrame(Frame(colorimetry::IlluminantA(), 300));
  EXPECT_FALSE(form.Shown().has_value());  // nothing computed while hidden
  // Showing computes the newest frame, A, whose CCT is near 2856 K.
  form.show();
  ASSERT_TRUE(form.Shown().has_value());
  EXPECT_NEAR(Value(form, QualityRowIndex::Cct).toDouble(), 2856, 10);
}

TEST(LightQualityForm, LiveFramesAtMostOnceASecondAndNotWhileFrozen) {
  chromalyst::testing::FakeTime time;
  TLightQualityForm form(time, time);
  form.show();
  // The first frame while shown is computed at once.
  form.OfferFrame(Frame(colorimetry::IlluminantD65(), 300));
  const QString daylight = Value(form, QualityRowIndex::Cct);
  EXPECT_NEAR(daylight.toDouble(), 6504, 10);
  EXPECT_NEAR(Value(form, QualityRowIndex::MelanopicEdi).toDouble(), 300,
              0.5);  // D65's melanopic EDI is its illuminance

  // Frames within the second wait; the newest one is shown when it ends.
  form.OfferFrame(Frame(colorimetry::IlluminantF(2), 300));
  form.OfferFrame(Frame(colorimetry::IlluminantA(), 300));
  EXPECT_EQ(Value(form, QualityRowIndex::Cct), daylight);
  // 999 ms after the update the table still shows daylight.
  time.Advance(999);
  EXPECT_EQ(Value(form, QualityRowIndex::Cct), daylight);
  // At a full 1000 ms the newest waiting frame (A, not F2) is shown.
  time.Advance(1);
  EXPECT_NEAR(Value(form, QualityRowIndex::Cct).toDouble(), 2856, 10);

  form.findChild<QPushButton*>("BtnFreeze")->click();
  ASSERT_TRUE(form.Frozen());
  EXPECT_TRUE(Note(form).startsWith("Frozen"));
  // While frozen, a frame offered after more than a second is still not shown.
  time.Advance(1100);
  form.OfferFrame(Frame(colorimetry::IlluminantD65(), 300));
  time.Advance(1100);
  EXPECT_NEAR(Value(form, QualityRowIndex::Cct).toDouble(), 2856, 10);

  // After unfreezing, over a second has passed since the last update, so the next frame shows at
  // once.
  form.SetFrozen(false);
  form.OfferFrame(Frame(colorimetry::IlluminantD65(), 300));
  EXPECT_NEAR(Value(form, QualityRowIndex::Cct).toDouble(), 6504, 10);
  EXPECT_FALSE(Note(form).startsWith("Frozen"));
}

}  // namespace
}  // namespace chromalyst::quality
