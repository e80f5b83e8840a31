/*
 * Builds and runs the dialog where the user picks a reference and its tolerance. Build lays out
 * one radio line per source, wires each field to check its own line, and connects the buttons.
 * Open sets the language and shows a setting through Show, which fills the fields with signals
 * blocked, then opens without blocking. OK turns the checked line into a ReferenceSetting through
 * Chosen and hands it to apply; an Error from either goes to refuse and the dialog stays open.
 * Clear calls clear and closes.
 */
#include "compare/ui/ReferenceDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>
#include <climits>
#include <memory>
#include <vector>

#include "diagrams/ToleranceCatalogue.h"
#include "platform/Error.h"
#include "platform/language/Texts.h"

namespace chromalyst::compare::ui {
namespace {

// These are the names the illuminant parser in References.cpp accepts. Show upper-cases a kept
// name so it can be found here.
constexpr const char* kIlluminants[] = {"A",  "C",  "D50", "D65", "F1", "F2",  "F3",  "F4",
                                        "F5", "F6", "F7",  "F8",  "F9", "F10", "F11", "F12"};
// What a dialog opened without a reference offers.
constexpr int kDefaultPlanckK = 2856;
constexpr int kDefaultDaylightK = 6500;
constexpr double kDefaultX = 0.3127;
constexpr double kDefaultY = 0.3290;
// This radius also fills the field when a setting has no circle; the circle box is then left
// unchecked.
constexpr double kDefaultMaxDuv = 0.005;

QString Text(language::Text key, language::Language lang) {
  return QString::fromUtf8(language::Tr(key, lang));
}

template <class W>
W* Named(W* widget, const char* name) {
  // Setting the object name lets each widget be found by name, for example through findChild.
  // Returning the widget lets creation and naming fit in one expression.
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A number as the reference texts write it: a point, no exponent, no
// trailing zeros.
std::string Decimal(double value) {
  // The value is written with six decimals, then a trailing run of zeros and the point before it
  // are cut: 0.3127 gives "0.312700", then "0.3127"; 1 gives "1.000000", then "1".
  return QString::number(value, 'f', 6)
      .remove(QRegularExpression(QStringLiteral("\\.?0+$")))
      .toStdString();
}

}  // namespace

ReferenceDialog::ReferenceDialog(QWidget* parent, Actions actions)
    : QDialog(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("ReferenceForm"));
  // The dialog blocks input to its parent window only. Together with open() in Open, no nested
  // event loop runs.
  setWindowModality(Qt::WindowModal);
  Build();
}

void ReferenceDialog::Build() {
  auto* source = new QGridLayout;
  int row = 0;
  // Each call fills the next grid row: the radio in column 0, and its fields followed by a stretch
  // in column 1. The call order below is therefore the row order on screen.
  const auto addRow = [&](QRadioButton* radio, std::initializer_list<QWidget*> fields) {
    source->addWidget(radio, row, 0);
    auto* line = new QHBoxLayout;
    for (QWidget* field : fields) {
      line->addWidget(field);
    }
    line->addStretch(1);
    source->addLayout(line, row, 1);
    ++row;
  };
  // This line has no fields: it stands for the frame reference already set, and Show hides it
  // unless there is one.
  RBtnRefKept = Named(new QRadioButton(this), "RBtnRefKept");
  addRow(RBtnRefKept, {});
  RBtnRefFrame = Named(new QRadioButton(this), "RBtnRefFrame");
  addRow(RBtnRefFrame, {});
  RBtnRefStored = Named(new QRadioButton(this), "RBtnRefStored");
  EdtRefId = Named(new QSpinBox(this), "EdtRefId");
  // Ids below 1 cannot be entered, matching MeasurementId's refusal of them.
  EdtRefId->setRange(1, INT_MAX);
  addRow(RBtnRefStored, {EdtRefId});
  RBtnRefFile = Named(new QRadioButton(this), "RBtnRefFile");
  EdtRefFile = Named(new QLineEdit(this), "EdtRefFile");
  EdtRefFile->setMinimumWidth(260);
  BtnRefBrowse = Named(new QPushButton(this), "BtnRefBrowse");
  addRow(RBtnRefFile, {EdtRefFile, BtnRefBrowse});
  RBtnRefIlluminant = Named(new QRadioButton(this), "RBtnRefIlluminant");
  ComboRefIlluminant = Named(new QComboBox(this), "ComboRefIlluminant");
  for (const char* name : kIlluminants) ComboRefIlluminant->addItem(QString::fromLatin1(name));
  addRow(RBtnRefIlluminant, {ComboRefIlluminant});
  RBtnRefPlanck = Named(new QRadioButton(this), "RBtnRefPlanck");
  EdtRefPlanck = Named(new QSpinBox(this), "EdtRefPlanck");
  // These ranges match the Planck and daylight checks in ResolveReference, so a spin box value is
  // never out of range there.
  EdtRefPlanck->setRange(1000, 100000);
  addRow(RBtnRefPlanck, {EdtRefPlanck});
  RBtnRefDaylight = Named(new QRadioButton(this), "RBtnRefDaylight");
  EdtRefDaylight = Named(new QSpinBox(this), "EdtRefDaylight");
  EdtRefDaylight->setRange(4000, 25000);
  addRow(RBtnRefDaylight, {EdtRefDaylight});
  RBtnRefXy = Named(new QRadioButton(this), "RBtnRefXy");
  EdtRefX = Named(new QDoubleSpinBox(this), "EdtRefX");
  EdtRefY = Named(new QDoubleSpinBox(this), "EdtRefY");
  for (QDoubleSpinBox* c : {EdtRefX, EdtRefY}) {
    c->setDecimals(4);
    c->setRange(0, 1);
    c->setSingleStep(0.001);
  }
  addRow(RBtnRefXy, {EdtRefX, EdtRefY});

  // Touching a field chooses its line.
  const auto choose = [](QRadioButton* radio) { return [radio] { radio->setChecked(true); }; };
  // valueChanged also fires when code sets a value, which is why Show blocks these fields' signals
  // while filling them. textEdited and activated fire only on user action.
  connect(EdtRefId, &QSpinBox::valueChanged, this, choose(RBtnRefStored));
  connect(EdtRefFile, &QLineEdit::textEdited, this, choose(RBtnRefFile));
  connect(ComboRefIlluminant, &QComboBox::activated, this, choose(RBtnRefIlluminant));
  connect(EdtRefPlanck, &QSpinBox::valueChanged, this, choose(RBtnRefPlanck));
  connect(EdtRefDaylight, &QSpinBox::valueChanged, this, choose(RBtnRefDaylight));
  connect(EdtRefX, &QDoubleSpinBox::valueChanged, this, choose(RBtnRefXy));
  connect(EdtRefY, &QDoubleSpinBox::valueChanged, this, choose(RBtnRefXy));
  connect(BtnRefBrowse, &QPushButton::clicked, this, [this] {
    // A cancelled file dialog changes neither the path nor the chosen line.
    if (const std::optional<QString> path = actions_.chooseFile()) {
      EdtRefFile->setText(*path);
      RBtnRefFile->setChecked(true);
    }
  });

  auto* tolerance = Named(new QGroupBox(this), "GroupBoxRefTolerance");
  // The group box is kept as a plain QWidget; SetLanguage casts it back to set the group's title.
  toleranceBox_ = tolerance;
  auto* limits = new QGridLayout(tolerance);
  ChkRefCircle = Named(new QCheckBox(tolerance), "ChkRefCircle");
  EdtRefMaxDuv = Named(new QDoubleSpinBox(tolerance), "EdtRefMaxDuv");
  EdtRefMaxDuv->setDecimals(4);
  EdtRefMaxDuv->setRange(0.0001, 0.1);
  EdtRefMaxDuv->setSingleStep(0.0005);
  limits->addWidget(ChkRefCircle, 0, 0);
  limits->addWidget(EdtRefMaxDuv, 0, 1, Qt::AlignLeft);
  ChkRefArea = Named(new QCheckBox(tolerance), "ChkRefArea");
  ComboRefStandard = Named(new QComboBox(tolerance), "ComboRefStandard");
  // The combo is filled in catalogue order with each standard's selector text. Chosen stores that
  // text, and Show selects it again.
  for (const diagrams::ToleranceStandard& standard : diagrams::ToleranceCatalogue()) {
    ComboRefStandard->addItem(QString::fromUtf8(
        standard.selectorText.data(), static_cast<qsizetype>(standard.selectorText.size())));
  }
  limits->addWidget(ChkRefArea, 1, 0);
  limits->addWidget(ComboRefStandard, 1, 1, Qt::AlignLeft);
  // Changing the radius or picking a standard checks its box, as the source fields do for their
  // radio.
  connect(EdtRefMaxDuv, &QDoubleSpinBox::valueChanged, ChkRefCircle,
          [this] { ChkRefCircle->setChecked(true); });
  connect(ComboRefStandard, &QComboBox::activated, ChkRefArea,
          [this] { ChkRefArea->setChecked(true); });

  BtnRefClear = Named(new QPushButton(this), "BtnRefClear");
  BtnRefOk = Named(new QPushButton(this), "BtnRefOk");
  BtnRefOk->setDefault(true);
  BtnRefCancel = Named(new QPushButton(this), "BtnRefCancel");
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(BtnRefClear);
  buttons->addStretch(1);
  buttons->addWidget(BtnRefOk);
  buttons->addWidget(BtnRefCancel);
  connect(BtnRefOk, &QPushButton::clicked, this, [this] { OkClick(); });
  connect(BtnRefCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Clear bypasses Chosen and apply: it removes the setting through clear and closes with accept.
  connect(BtnRefClear, &QPushButton::clicked, this, [this] {
    actions_.clear();
    accept();
  });

  auto* all = new QVBoxLayout(this);
  all->addLayout(source);
  all->addWidget(tolerance);
  all->addLayout(buttons);
}

void ReferenceDialog::SetLanguage(language::Language lang) {
  // Only fixed texts change here. Show labels RBtnRefKept with the frame's name.
  setWindowTitle(Text(language::Text::ReferenceTitle, lang));
  RBtnRefFrame->setText(Text(language::Text::ReferenceFromFrame, lang));
  RBtnRefStored->setText(Text(language::Text::ReferenceFromStored, lang));
  RBtnRefFile->setText(Text(language::Text::ReferenceFromFile, lang));
  BtnRefBrowse->setText(Text(language::Text::ReferenceBrowse, lang));
  RBtnRefIlluminant->setText(Text(language::Text::ReferenceFromIlluminant, lang));
  RBtnRefPlanck->setText(Text(language::Text::ReferenceFromPlanck, lang));
  RBtnRefDaylight->setText(Text(language::Text::ReferenceFromDaylight, lang));
  RBtnRefXy->setText(Text(language::Text::ReferenceFromXy, lang));
  static_cast<QGroupBox*>(toleranceBox_)->setTitle(Text(language::Text::ReferenceTolerance, lang));
  ChkRefCircle->setText(Text(language::Text::ReferenceCircle, lang));
  ChkRefArea->setText(Text(language::Text::ReferenceArea, lang));
  BtnRefClear->setText(Text(language::Text::ReferenceClear, lang));
  BtnRefOk->setText(Text(language::Text::ReferenceOk, lang));
  BtnRefCancel->setText(Text(language::Text::ReferenceCancel, lang));
}

void ReferenceDialog::Open(const std::optional<ReferenceSetting>& current,
                           language::Language lang) {
  SetLanguage(lang);
  // With no setting, an empty ReferenceSetting fills the fields: defaults, with the circle and
  // area unchecked. The illuminant line is then chosen over whatever that empty reference
  // selected.
  Show(current.value_or(ReferenceSetting{}));
  if (!current) RBtnRefIlluminant->setChecked(true);
  // Clear is offered only when there is a setting to remove.
  BtnRefClear->setEnabled(current.has_value());
  // open() shows the dialog window-modally and returns at once; the result arrives through the
  // Actions callbacks.
  open();
}

void ReferenceDialog::Show(const ReferenceSetting& setting) {
  // Filling the fields chooses nothing by itself.
  std::vector<std::unique_ptr<QSignalBlocker>> quiet;
  for (QObject* field : std::initializer_list<QObject*>{EdtRefId, EdtRefFile, ComboRefIlluminant,
                                                        EdtRefPlanck, EdtRefDaylight, EdtRefX,
                                                        EdtRefY, EdtRefMaxDuv, ComboRefStandard})
    quiet.push_back(std::make_unique<QSignalBlocker>(field));
  // The defaults first; the setting's own line over them.
  EdtRefPlanck->setValue(kDefaultPlanckK);
  EdtRefDaylight->setValue(kDefaultDaylightK);
  EdtRefX->setValue(kDefaultX);
  EdtRefY->setValue(kDefaultY);
  ComboRefIlluminant->setCurrentText(QStringLiteral("D65"));
  // A frame kept from an earlier opening is forgotten unless this setting is itself a frame.
  keptFrame_.reset();
  const ReferenceParts parts = SplitReference(setting.reference);
  const QString value = QString::fromStdString(parts.value);
  switch (parts.kind) {
    case ReferenceKind::Frame:
      keptFrame_ = setting.reference;
      RBtnRefKept->setChecked(true);
      break;
    case ReferenceKind::Stored:
      // QString::toInt gives 0 for text that is not a whole number, and the spin box then clamps
      // to its minimum: "id:abc" shows 1, and "planck:2700.5" shows 1000.
      EdtRefId->setValue(value.toInt());
      RBtnRefStored->setChecked(true);
      break;
    case ReferenceKind::File:
      EdtRefFile->setText(value);
      RBtnRefFile->setChecked(true);
      break;
    case ReferenceKind::Illuminant:
      // The name is upper-cased to match the combo's items. A name not in the list leaves D65
      // selected.
      ComboRefIlluminant->setCurrentText(value.toUpper());
      RBtnRefIlluminant->setChecked(true);
      break;
    case ReferenceKind::Planck:
      EdtRefPlanck->setValue(value.toInt());
      RBtnRefPlanck->setChecked(true);
      break;
    case ReferenceKind::Daylight:
      EdtRefDaylight->setValue(value.toInt());
      RBtnRefDaylight->setChecked(true);
      break;
    case ReferenceKind::Chromaticity: {
      const QStringList xy = value.split(QLatin1Char(','));
      // Any other count of parts keeps the default x and y, though the line is still chosen.
      if (xy.size() == 2) {
        EdtRefX->setValue(xy[0].toDouble());
        EdtRefY->setValue(xy[1].toDouble());
      }
      RBtnRefXy->setChecked(true);
      break;
    }
  }
  RBtnRefKept->setVisible(keptFrame_.has_value());
  if (keptFrame_) RBtnRefKept->setText(QString::fromStdString(keptFrame_->frameName));
  // The radius field always holds a value; the check box decides whether it counts.
  EdtRefMaxDuv->setValue(setting.maxDuvPrime.value_or(kDefaultMaxDuv));
  ChkRefCircle->setChecked(setting.maxDuvPrime.has_value());
  ChkRefArea->setChecked(!setting.standard.empty());
  // A standard that is not in the combo leaves the combo's current item, while the area box stays
  // checked.
  if (!setting.standard.empty())
    ComboRefStandard->setCurrentText(QString::fromStdString(setting.standard));
}

ReferenceSetting ReferenceDialog::Chosen() const {
  ReferenceSetting setting;
  // The kept line counts only when there is a kept frame; otherwise the checks fall through to the
  // other lines.
  if (RBtnRefKept->isChecked() && keptFrame_) {
    setting.reference = *keptFrame_;
  } else if (RBtnRefFrame->isChecked()) {
    // This may throw Error when there is no good frame; OkClick passes that to refuse.
    setting.reference = actions_.currentFrame();
  } else if (RBtnRefStored->isChecked()) {
    // Each text takes the form ResolveReference reads, for example "id:42", "planck:2856" or
    // "xy:0.3127,0.329".
    setting.reference = KeepText("id:" + std::to_string(EdtRefId->value()));
  } else if (RBtnRefFile->isChecked()) {
    setting.reference = KeepText(EdtRefFile->text().toStdString());
  } else if (RBtnRefPlanck->isChecked()) {
    setting.reference = KeepText("planck:" + std::to_string(EdtRefPlanck->value()));
  } else if (RBtnRefDaylight->isChecked()) {
    setting.reference = KeepText("daylight:" + std::to_string(EdtRefDaylight->value()));
  } else if (RBtnRefXy->isChecked()) {
    setting.reference =
        KeepText("xy:" + Decimal(EdtRefX->value()) + "," + Decimal(EdtRefY->value()));
  } else {
    // The illuminant line also serves as the fallback when no other line is checked.
    setting.reference = KeepText("illuminant:" + ComboRefIlluminant->currentText().toStdString());
  }
  // The radius and the standard are kept only when their boxes are checked, whatever the fields
  // hold.
  if (ChkRefCircle->isChecked()) setting.maxDuvPrime = EdtRefMaxDuv->value();
  if (ChkRefArea->isChecked()) setting.standard = ComboRefStandard->currentText().toStdString();
  return setting;
}

void ReferenceDialog::OkClick() {
  try {
    // Chosen runs inside the try, so an Error from currentFrame is refused the same way as one
    // from apply.
    actions_.apply(Chosen());
  } catch (const Error& e) {
    actions_.refuse(QString::fromUtf8(e.what()));
    return;
  }
  // Only a setting that apply accepts closes the dialog.
  accept();
}

}  // namespace chromalyst::compare::ui
