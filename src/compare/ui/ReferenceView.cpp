/*
 * Ties a reference setting to the readout line and the chart overlays, and limits how often frames
 * are compared. Set and Restore build the reference and tolerance and pass them to Show, which
 * stores them and draws the parts that do not change. OfferFrame only copies each frame body, then
 * either calls ShowNewest at once or starts the single-shot pace_ timer, so shows come at least
 * kShowEveryMs apart. ShowNewest decodes the newest body, compares it and feeds both displays;
 * Forget drops all state without telling the line or the keep callback.
 */
#include "compare/ui/ReferenceView.h"

#include <QDateTime>
#include <QLabel>
#include <cmath>
#include <limits>
#include <utility>

#include "compare/ui/ReferenceOverlays.h"
#include "compare/ui/ReferenceReadout.h"
#include "platform/Error.h"
#include "platform/language/Texts.h"

namespace chromalyst::compare::ui {
namespace {

QString Text(language::Text key, language::Language lang) {
  return QString::fromUtf8(language::Tr(key, lang));
}

// The hint over the line: the reference's own values and the tolerance.
QString TipOf(const std::string& name, const Light& light, const Tolerance& tolerance,
              const format::FormatSettings& settings, language::Language lang) {
  const ReferenceTexts r = FormatReference(light, settings);
  QStringList limits;
  if (tolerance.maxDuvPrime) {
    limits << QStringLiteral("Δu'v' ≤ ") +
                  QString::fromStdString(FormatMaxDuvPrime(*tolerance.maxDuvPrime, settings));
  }
  if (tolerance.area) {
    limits << QString::fromUtf8(tolerance.area->standard.data(),
                                static_cast<qsizetype>(tolerance.area->standard.size())) +
                  QStringLiteral(": ") +
                  QString::fromUtf8(tolerance.area->area.data(),
                                    static_cast<qsizetype>(tolerance.area->area.size()));
  }
  // Fills the language's hint with the name, x, y, CCT and the limits joined by semicolons, or
  // with the no-tolerance text when neither limit is set.
  return Text(language::Text::ReferenceTip, lang)
      .arg(QString::fromStdString(name), QString::fromStdString(r.x), QString::fromStdString(r.y),
           QString::fromStdString(r.cct),
           limits.isEmpty() ? Text(language::Text::ReferenceNoTolerance, lang)
                            : limits.join(QStringLiteral("; ")));
}

}  // namespace

ReferenceView::ReferenceView(QWidget* numbersPanel, chart::TChart& spectrumChart,
                             chart::TChart& uvChart, Host host)
    : QObject(numbersPanel), host_(std::move(host)) {
  readout_ = new ReferenceReadout(numbersPanel);
  overlays_ = new ReferenceOverlays(spectrumChart, uvChart);
  pace_.setSingleShot(true);
  // The timer only ever delays one ShowNewest; OfferFrame starts it with the time left of the
  // interval.
  connect(&pace_, &QTimer::timeout, this, [this] { ShowNewest(); });
}

void ReferenceView::SetLanguage(language::Language lang) {
  readout_->SetLanguage(lang);
  overlays_->SetLanguage(lang);
}

void ReferenceView::Set(const ReferenceSetting& setting) {
  // Without a stored callback, Rebuild gets null.
  Reference reference = Rebuild(setting.reference, host_.stored ? host_.stored() : nullptr);
  Tolerance tolerance = ToleranceOf(setting.maxDuvPrime, setting.standard, reference);
  Show(setting, std::move(reference), std::move(tolerance));
  // Reached only when Rebuild and ToleranceOf did not throw, so a failed Set keeps nothing.
  host_.keep(setting_);
}

void ReferenceView::Restore(const ReferenceSetting& setting) {
  try {
    Reference reference = Rebuild(setting.reference, host_.stored ? host_.stored() : nullptr);
    Tolerance tolerance;
    // Set before the standard is tried, so if ToleranceOf throws, the Δu'v' limit is still there.
    tolerance.maxDuvPrime = setting.maxDuvPrime;
    try {
      tolerance = ToleranceOf(setting.maxDuvPrime, setting.standard, reference);
    } catch (const Error&) {
      // A standard of another version: the circle still holds.
    }
    Show(setting, std::move(reference), std::move(tolerance));
  } catch (const Error& e) {
    // setting_ is set again after Forget so Setting() still reports it; keep is not called, so the
    // host's kept setting stays.
    Forget();
    setting_ = setting;
    readout_->ShowNone(host_.language(), QString::fromUtf8(e.what()));
  }
}

void ReferenceView::Show(const ReferenceSetting& setting, Reference reference,
                         Tolerance tolerance) {
  setting_ = setting;
  reference_ = std::move(reference);
  tolerance_ = std::move(tolerance);
  const language::Language lang = host_.language();
  const std::string& name = setting.reference.Name();
  readout_->ShowReference(QString::fromStdString(name),
                          TipOf(name, reference_->Of(), tolerance_, host_.format(), lang), lang);
  overlays_->ShowReference(*reference_, tolerance_);
  overlays_->ShowView(host_.spectrumShown());
  // Compares a frame already received straight away, instead of waiting for the next one.
  ShowNewest();
}

void ReferenceView::Clear() {
  Forget();
  readout_->ShowNone(host_.language());
  host_.keep(std::nullopt);
}

void ReferenceView::Forget() {
  pace_.stop();
  setting_.reset();
  reference_.reset();
  tolerance_ = {};
  overlays_->Clear();
}

void ReferenceView::OfferFrame(std::span<const std::uint8_t, FrameBodySize> body) {
  // Stored even without a reference, so CurrentFrame can take it.
  newest_.emplace();
  std::copy(body.begin(), body.end(), newest_->begin());
  // An armed timer will read newest_ when it fires, so this frame is already covered.
  if (!reference_ || pace_.isActive()) return;
  // A reference never shown counts as a full interval; if 30 ms have passed since the last show,
  // the timer starts at 70 ms.
  const qint64 since = lastShown_.isValid() ? lastShown_.elapsed() : kShowEveryMs;
  if (since >= kShowEveryMs) {
    ShowNewest();
  } else {
    pace_.start(static_cast<int>(kShowEveryMs - since));
  }
}

std::optional<Light> ReferenceView::NewestLight() const {
  if (!newest_) return std::nullopt;
  TMeasurement m;
  DecodeFrameBody(*newest_, true, m);
  // A dark reading carries no colour to compare.
  if (m.ChromaX == 0 && m.ChromaY == 0) return std::nullopt;
  return LightOfFrame(m);
}

KeptReference ReferenceView::CurrentFrame() const {
  const language::Language lang = host_.language();
  if (!newest_) throw Error(Text(language::Text::ReferenceNoFrame, lang).toStdString());
  const QString name = Text(language::Text::ReferenceFrameName, lang) + QLatin1Char(' ') +
                       QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
  return KeepFrame(*newest_, name.toStdString());
}

std::optional<ReferenceView::Comparison> ReferenceView::CompareNewest() const {
  if (!reference_) return std::nullopt;
  Comparison c;
  if (const std::optional<Light> test = NewestLight()) {
    c.differences = Compare(*test, *reference_);
    c.verdict = Judge(tolerance_, *test, c.differences);
  } else {
    // Only dx, dy and duvPrime become NaN; the verdict stays at its default.
    const double none = std::numeric_limits<double>::quiet_NaN();
    c.differences.dx = c.differences.dy = c.differences.duvPrime = none;
  }
  return c;
}

void ReferenceView::ShowNewest() {
  if (!reference_) return;
  // Restarted even for a dark frame, so dark frames are paced like any other.
  lastShown_.start();
  const language::Language lang = host_.language();
  const std::optional<Light> test = NewestLight();
  if (!test) {
    // Re-shows the symbols without values, reading back the whole name that the elided label keeps
    // in text().
    readout_->ShowReference(readout_->lblRefName->text(), readout_->toolTip(), lang);
    overlays_->ShowTest(std::nullopt, std::nullopt, host_.spectrumShown());
    return;
  }
  const Differences d = Compare(*test, *reference_);
  const Verdict verdict = Judge(tolerance_, *test, d);
  std::optional<HeadKind> quantity;
  // Only a photometric test brings a quantity, which the ratio label needs.
  if (test->photometric) quantity = test->photometric->quantity;
  readout_->ShowDifferences(d, verdict, quantity, host_.format(), lang);
  // A test without a spectrum gives no luminance sum, so the overlay stays empty.
  overlays_->ShowTest(test->spectrum.size() > 0 ? std::optional(test->luminanceSum) : std::nullopt,
                      d.spectralRatio, host_.spectrumShown());
}

void ReferenceView::ShowView() {
  overlays_->ShowView(host_.spectrumShown());
}

}  // namespace chromalyst::compare::ui
