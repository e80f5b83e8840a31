/*
 * Checks the interface language by reading back the caption, tool tip or visibility of each
 * element of the splash and the main window, in English or Russian, against a fixed table. Element
 * finds a widget by object name, Read turns one table row into a string according to its property,
 * and ExpectTable compares every row. One test writes the stored language before building the
 * splash and checks the table and the contacts memo. The other calls SwitchLanguage with the
 * splash's targets and checks what the switch resets and what it leaves alone.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "MainFormFixture.h"
#include "diagrams/ui/DiagramSet.h"
#include "platform/chart/TChart.h"
#include "shell/Unit3.h"

namespace chromalyst::shell {
namespace {

using testing::MainFormTest;

// Which aspect of an element a row checks: its caption text, its tool tip, or whether it is
// hidden, read as "yes" or "no".
enum class Property { Caption, Hint, Shown };

// One table row: the element, the property and the expected value in each language, kept as UTF-8
// literals and converted with QString::fromUtf8 when compared.
struct Expected {
  const char* element;  // nullptr: the main window
  Property property;
  const char* english;
  const char* russian;
};

// Table 1 of the interface language, written out as it stands.
const Expected kTable1[] = {
    {"ImgENG", Property::Shown, "yes", "no"},
    {"ImgRUS", Property::Shown, "no", "yes"},
    {"LblSet", Property::Caption, "SETTING", "НАСТРОЙКА"},
    {"UserName", Property::Caption, "Chromalyst", "Chromalyst"},
    {"lblVer", Property::Caption, "version:", "версия:"},
    {"Label4", Property::Hint, "new Site of the company", "Новый сайт производителя"},
    {"Label5", Property::Hint, "Site of the company", "Перейти на сайт"},
    {"Label2", Property::Hint, "mailto: support@orvex.example", "Написать письмо автору"},
    {"lblSelect", Property::Caption, "язык", "language"},
    {nullptr, Property::Caption, "Chromalyst v.3.0 for Orvex-KQ",
     "Chromalyst вер.3.0 для Orvex-KQ"},
    {"GroupBoxInfo", Property::Caption, "Information", "Информация"},
    {"lblCursorPosStr", Property::Caption, "Cursor position:", "Позиция курсора:"},
    {"lblStatusStr", Property::Caption, "Connection status:", "Статус соединения:"},
    {"lblDiagram", Property::Caption, "Diagram:", "Вид диаграммы:"},
    {"lblLumStr", Property::Caption, "Luminance:", "Яркость:"},
    {"lblCoordXYZStr", Property::Caption, "Tristimulus values:", "Координаты цвета:"},
    {"lblCoordStr", Property::Caption, "Chromaticity coordinates:", "Координаты цветности:"},
    {"lblTcStr", Property::Caption, "Corr. Colour Temp:", "Корр. цветовая температура:"},
    {"lblPExc", Property::Caption, "Excitation purity:", "Чистота цвета:"},
    {"lblDomComp", Property::Caption, "Dominant/Complementary:", "Домин./дополн. длина:"},
    {"lblnm", Property::Caption, "nm", "нм"},
    {"btnTable", Property::Caption, "Save table", "Сохранить таблицу"},
    {"btnGraph", Property::Caption, "Save diagram", "Сохранить диаграмму"},
    {"btnExcel", Property::Caption, "Export to Excel", "Экспорт в Excel"},
    {"btnExcel", Property::Hint, "Export to MS Excel", "Экспорт в MS Excel"},
    {"btnOpen", Property::Caption, "Open...", "Открыть..."},
    {"btnOpen", Property::Hint, "Open CRI_KQ.xls", "Открыть книгу с расчётом CRI"},
    {"LblCRI", Property::Caption, "Calculator CRI:", "Расчет индекса цветопередачи:"},
    {"btnTable", Property::Hint, "Save as...", "Сохранить как..."},
    {"btnGraph", Property::Hint, "Save as...", "Сохранить как..."},
    {"BtnHelp", Property::Hint, "Open User's manual", "Краткое руководство"},
    {"BitBtn1", Property::Hint, "About ...", "О программе..."},
    {"BtnMode", Property::Hint, "Click for change", "Сменить режим текста"},
    {"BtnMode", Property::Caption, "Mode:1", "Экран:1"},
    {"lblTc", Property::Caption, "Tcc", "Тц"},
    {"EdtTc", Property::Caption, "Is not defined...", "Не определена..."},
    {"lblMSC70", Property::Caption, "Possible areas chromaticity",
     "Допустимые области цветности светофильтров"},
    {"LblPoss", Property::Caption, "Possible areas:", "Допуски на цвет:"},
    {"Chart1", Property::Caption, "CIE 1931 xy Chromaticity Diagram",
     "Диаграмма хроматичности в системе x,y (МКО-31)"},
    {"Chart2", Property::Caption, "1976 CIE u'v' Chromaticity Diagram",
     "Диаграмма хроматичности в системе u',v'(МКО-76)"},
    {"Chart3", Property::Caption, "CIE rg xy Chromaticity Diagram",
     "Диаграмма хроматичности в системе rg-xy"},
};

class LanguageTest : public MainFormTest {
 protected:
  // Looks in the splash before the main form, so a name found in both resolves to the splash's
  // widget. A name found in neither records a non-fatal failure and returns null, so that row
  // compares an empty string instead of crashing.
  QWidget* Element(const TLogo& logo, const char* name) const {
    if (name == nullptr) return form.get();
    const QString n = QString::fromLatin1(name);
    if (auto* w = logo.findChild<QWidget*>(n)) return w;
    if (auto* w = form->findChild<QWidget*>(n)) return w;
    ADD_FAILURE() << name;
    return nullptr;
  }

  // Hints and visibility are read the same way from any widget. A caption depends on the widget
  // type, so that case breaks out of the switch into a chain of casts.
  QString Read(const TLogo& logo, const Expected& e) const {
    QWidget* w = Element(logo, e.element);
    if (w == nullptr) return {};
    switch (e.property) {
      case Property::Hint:
        return w->toolTip();
      case Property::Shown:
        return w->isHidden() ? QStringLiteral("no") : QStringLiteral("yes");
      case Property::Caption:
        break;
    }
    // A null element means the main window, whose caption is its window title rather than a text
    // property.
    if (e.element == nullptr) return w->windowTitle();
    if (auto* chart = qobject_cast<chart::TChart*>(w)) return chart->Title();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w)) return box->title();
    // A widget of none of the listed types records a failure and yields an empty string, which
    // fails the row's comparison.
    ADD_FAILURE() << e.element << " has no caption";
    return {};
  }

  // Every row runs even after a mismatch, and the element name is streamed so a failure shows
  // which row broke. The russian flag picks which column is expected.
  void ExpectTable(const TLogo& logo, bool russian) const {
    for (const Expected& e : kTable1) {
      EXPECT_EQ(Read(logo, e), QString::fromUtf8(russian ? e.russian : e.english))
          << (e.element != nullptr ? e.element : "main window");
    }
  }
};

TEST_F(LanguageTest, StoredLanguageSetsEveryFixedCaptionOfBothWindowsAtStart) {
  // Both languages run in one test, and SCOPED_TRACE tags each failure with the language under
  // test. The stored value is written before TLogo is constructed because the captions are checked
  // straight after construction.
  for (const bool russian : {true, false}) {
    SCOPED_TRACE(russian ? "rus" : "eng");
    WriteStoredLanguage(russian ? QStringLiteral("rus") : QStringLiteral("eng"));
    TLogo logo(*form);
    ExpectTable(logo, russian);
    const QString contacts =
        logo.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
    // The contacts text is compared by shape rather than in full: ten lines, a fixed first line
    // and a fixed last line, with only the Russian variant containing "Телефон".
    EXPECT_EQ(contacts.split(QLatin1Char('\n')).size(), 10);
    EXPECT_TRUE(contacts.startsWith(QStringLiteral("Orvex\n")));
    EXPECT_TRUE(contacts.endsWith(QStringLiteral("support@orvex.example")));
    EXPECT_EQ(contacts.contains(QStringLiteral("Телефон")), russian);
  }
}

TEST_F(LanguageTest, SwitchingResetsScreenAndTemperatureButLeavesTheUnitAndWritesTheOtherHint) {
  WriteStoredLanguage(QStringLiteral("rus"));
  TLogo logo(*form);
  // A lambda, so each check sees the tool tip as it stands after the latest switch.
  const auto hint = [&] { return Find("btnOpen")->toolTip(); };
  EXPECT_EQ(hint(), QStringLiteral("Открыть книгу с расчётом CRI"));

  // What frames have shown meanwhile.
  Find<QAbstractButton>("BtnMode")->setText(QStringLiteral("Экран:3"));
  Find<QLineEdit>("EdtTc")->setText(QStringLiteral("2856"));
  Find<QLabel>("lblcd_m")->setText(QStringLiteral("кд/м"));

  // Switching to English rewrites the whole table, including the mode button and the temperature
  // field changed above, and records "eng" in the form state.
  form->SwitchLanguage(language::Language::English, &logo.LanguageTargets());
  EXPECT_EQ(form->State().lblLand, "eng");
  ExpectTable(logo, false);
  EXPECT_EQ(Text("lblcd_m"), QStringLiteral("кд/м"));  // the next frame sets it

  // Switching back to Russian writes an open-button hint spelled with е where the table has ё. It
  // also resets the mode button and the temperature field to their first captions, so the values
  // set earlier (Экран:3 and 2856) do not survive.
  form->SwitchLanguage(language::Language::Russian, &logo.LanguageTargets());
  EXPECT_EQ(hint(), QStringLiteral("Открыть книгу с расчетом CRI"));
  EXPECT_EQ(Text("BtnMode"), QStringLiteral("Экран:1"));
  EXPECT_EQ(Text("EdtTc"), QStringLiteral("Не определена..."));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Chromalyst вер.3.0 для Orvex-KQ"));
}

}  // namespace
}  // namespace chromalyst::shell
