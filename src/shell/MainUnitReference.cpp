// The main window's part of comparing with a reference: the Reference
// command on its button and key, the dialog, the line in the numbers panel
// and the chart overlays, the reference kept between runs and the report's
// section.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "compare/References.h"
#include "compare/ui/ReferenceDialog.h"
#include "compare/ui/ReferenceOverlays.h"
#include "compare/ui/ReferenceReadout.h"
#include "compare/ui/ReferenceView.h"
#include "diagrams/ui/DiagramSet.h"
#include "export/MeasurementReport.h"
#include "measurement/ui/LiveDisplay.h"
#include "measurement/ui/NumbersPanel.h"
#include "platform/language/Texts.h"
#include "shell/Dialogs.h"
#include "shell/LanguageTable.h"
#include "shell/MainUnit.h"
#include "shell/ReferenceStore.h"
#include "store/StoredLights.h"

namespace chromalyst::shell {

// Builds the reference view with callbacks into the window, then the dialog, whose actions all act
// on that view. Last, it restores the reference kept from the previous run, so the view exists
// before anything is set on it.
void TMainForm::WireReference() {
  compare::ui::ReferenceView::Host host;
  host.language = [this] { return language::ForMostTexts(state_.lblLand); };
  host.format = [this] { return display_->FormatSettings(); };
  // The flag is text: only "1" counts as shown, and any other value, including an empty one, means
  // text mode.
  host.spectrumShown = [this] { return state_.lblVisual == "1"; };
  host.stored = [this] {
    // The user's library, opened when a stored measurement is first asked for.
    if (!storedLights_)
      storedLights_ = std::make_unique<store::StoredLights>(store::DefaultLocation());
    // After the first call, every call returns the same library, so the view may ask again without
    // reopening it.
    return storedLights_.get();
  };
  // Each reference the view keeps goes straight to the program's settings, so it survives a
  // restart.
  host.keep = WriteKeptReference;
  reference_ = new compare::ui::ReferenceView(numbers_, *diagrams_->Chart(), *diagrams_->Chart2(),
                                              std::move(host));

  compare::ui::ReferenceDialog::Actions actions;
  actions.currentFrame = [this] { return reference_->CurrentFrame(); };
  actions.apply = [this](const compare::ReferenceSetting& setting) { reference_->Set(setting); };
  actions.clear = [this] { reference_->Clear(); };
  actions.chooseFile = [this] {
    // The language is read on each call, so the file dialog follows a language change made after
    // wiring.
    const language::Language lang = language::ForMostTexts(state_.lblLand);
    return dialogs_.OpenFileName(
        this, {.name = QStringLiteral("OpenReferenceDialog"),
               .title = LanguageText(language::Text::ReferenceFileTitle, lang),
               .filters = {LanguageText(language::Text::ReferenceFileFilter, lang),
                           LanguageText(language::Text::ReferenceAllFiles, lang)}});
  };
  actions.refuse = [this](const QString& text) { ShowErrorReport(dialogs_, this, text); };
  referenceDialog_ = new compare::ui::ReferenceDialog(this, std::move(actions));

  // Registered as a command, so the button and any key bound to Reference run the same handler.
  commands_.Set(MainCommand::Reference, [this] { BtnReferenceClick(); });
  OnClick(reference_->Readout().btnReference, [this] { commands_.Run(MainCommand::Reference); });
  reference_->SetLanguage(language::ForMostTexts(state_.lblLand));
  // ReadKeptReference gives none when neither text nor frame was kept, so an empty settings group
  // restores nothing.
  if (const std::optional<compare::ReferenceSetting> kept = ReadKeptReference())
    reference_->Restore(*kept);
}

void TMainForm::BtnReferenceClick() {
  referenceDialog_->Open(reference_->Setting(), language::ForMostTexts(state_.lblLand));
}

// Keeps the current radius and standard and replaces only the reference text. With no reference
// set yet, it starts from a default setting. It returns whatever RunHandler reports.
bool TMainForm::SetReference(const std::string& text) {
  return RunHandler([&] {
    compare::ReferenceSetting setting = reference_->Setting().value_or(compare::ReferenceSetting{});
    setting.reference = compare::KeepText(text);
    reference_->Set(setting);
  });
}

std::optional<exporting::ReportComparison> TMainForm::ReportComparisonNow() const {
  const std::optional<compare::ui::ReferenceView::Comparison> now = reference_->CompareNewest();
  if (!now) return std::nullopt;
  // Setting() and Current() are dereferenced directly; this holds only because CompareNewest gave
  // a comparison, which needs a reference to be set.
  return exporting::ReportComparison{reference_->Setting()->reference.Name(),
                                     reference_->Current()->Of(), now->differences,
                                     reference_->CurrentTolerance(), now->verdict};
}

}  // namespace chromalyst::shell
