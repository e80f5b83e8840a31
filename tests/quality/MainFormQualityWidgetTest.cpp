// The Light quality window on the real main window: its button, F9, the live
// frames and the language.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>

#include "MainFormFixture.h"
#include "link/FrameCodec.h"
#include "quality/LightQuality.h"
#include "quality/QualityView.h"
#include "quality/ui/TLightQualityForm.h"
#include "sim/FrameSynthesis.h"
#include "sim/SourceSpectra.h"

namespace chromalyst::shell::testing {
namespace {

class MainFormQuality : public MainFormTest {
 protected:
  quality::TLightQualityForm* Window() const {
    auto* window = form->findChild<quality::TLightQualityForm*>("LightQualityForm");
    EXPECT_NE(window, nullptr);
    return window;
  }
  QString Value(quality::QualityRowIndex row) const {
    return Window()
        ->findChild<QTableWidget*>("GridQuality")
        ->item(static_cast<int>(row), 1)
        ->text();
  }
  // A good frame of the illuminance head measuring `source` at `lux`.
  void Frame(const char* source, double lux) {
    const FrameBody body = EncodeFrameBody(
        sim::SynthesiseFrame(sim::SourceSpectrum(source), sim::Head::Illuminance, lux));
    ASSERT_TRUE(form->OnFrameBody(body, true));
  }
};

TEST_F(MainFormQuality, F9AndTheButtonOpenTheOneWindow) {
  auto* button = Find<QPushButton>("btnQuality");
  EXPECT_EQ(button->text(), "Light quality");
  EXPECT_TRUE(Window()->isHidden());
  QTest::keyClick(form.get(), Qt::Key_F9);
  EXPECT_TRUE(Window()->isVisible());
  Window()->close();
  button->click();
  EXPECT_TRUE(Window()->isVisible());
  EXPECT_EQ(form->findChildren<quality::TLightQualityForm*>().size(), 1);
}

TEST_F(MainFormQuality, FollowsTheLiveFramesWhileOpen) {
  Frame("F2", 400);
  EXPECT_FALSE(Window()->Shown().has_value());  // nothing computed while closed
  form->BtnQualityClick();
  ASSERT_TRUE(Window()->Shown().has_value());  // the newest frame, as it opens
  // The same set the window's frame gives: its own 61-point spectrum and value.
  const TMeasurement& m = form->State().Frame.measurement;
  const quality::LightQuality expected =
      quality::EvaluateLightQuality(quality::FrameSpectrum(m), quality::FrameIlluminance(m));
  using Row = quality::QualityRowIndex;
  EXPECT_EQ(Value(Row::Cct).toDouble(), std::round(expected.cri.cct));
  // The instrument's own CCT beside it, labelled by its origin: the one the numbers panel shows.
  EXPECT_EQ(Value(Row::InstrumentCct), QString::number(m.Cct));
  EXPECT_EQ(Find<QLineEdit>("EdtTc")->text(), QString::number(m.Cct));
  EXPECT_NEAR(Value(Row::Rf).toDouble(), expected.fidelity.rf, 0.05);
  EXPECT_NEAR(Value(Row::Rg).toDouble(), expected.tm30.rg, 0.05);
  const auto mel = static_cast<std::size_t>(colorimetry::AlphaOpic::Melanopic);
  EXPECT_NEAR(Value(Row::MelanopicEdi).toDouble(), 400 * expected.alphaOpic.der[mel], 0.05);

  // A second later the next frame shows (at most one update a second).
  time.Advance(1100);
  Frame("led-warm", 250);
  EXPECT_NEAR(Value(quality::QualityRowIndex::Cct).toDouble(), 2850, 30);
  if (const char* dir = std::getenv("CHROMALYST_QUALITY_SHOTS")) {
    form->grab().save(QString(dir) + "/main_window.png");
    Window()->grab().save(QString(dir) + "/main_window_quality_led_warm.png");
  }
}

TEST_F(MainFormQuality, TheLanguageReachesTheButtonAndTheWindow) {
  form->State().lblLand = "rus";
  form->ApplyLanguage(LanguageMoment::Switch, nullptr);
  EXPECT_EQ(Find<QPushButton>("btnQuality")->text(), "Качество света");
  EXPECT_EQ(Window()->windowTitle(), "Качество света");
  form->State().lblLand = "eng";
  form->ApplyLanguage(LanguageMoment::Switch, nullptr);
  EXPECT_EQ(Window()->windowTitle(), "Light quality");
}

}  // namespace
}  // namespace chromalyst::shell::testing
