#include "platform/language/Texts.h"

#include <array>
#include <cstddef>

namespace chromalyst::language {

namespace {

struct Entry {
  Text key;
  std::string_view english;
  std::string_view russian;
};

// In the order of the keys; the check below keeps it so.
constexpr Entry kTexts[] = {
    {Text::SplashSetting, "SETTING", "НАСТРОЙКА"},
    {Text::SplashProgramName, "Chromalyst", "Chromalyst"},
    {Text::SplashVersion, "version:", "версия:"},
    {Text::SplashContactBlock,
     "%1\nSpectrocolorimeters, spectrophotometers\nluminance and illuminance meters\n"
     "colour measurement services\n \nPostal address:\nsee the maker's web site\n"
     "Phone:\nsee the maker's web site\nE-mail: %2",
     "%1\nСпектроколориметры, спектрофотометры\nяркомеры и люксметры\n"
     "услуги по измерению цвета\n \nПочтовый адрес:\nсм. сайт производителя\n"
     "Телефон:\nсм. сайт производителя\nE-mail: %2"},
    {Text::SplashSiteNewHint, "new Site of the company", "Новый сайт производителя"},
    {Text::SplashSiteHint, "Site of the company", "Перейти на сайт"},
    {Text::SplashMailHint, "mailto: ", "Написать письмо автору"},
    {Text::SplashSelectLanguage, "язык", "language"},
    {Text::WindowCaption, "Chromalyst v.3.0 for Orvex-KQ", "Chromalyst вер.3.0 для Orvex-KQ"},
    {Text::InfoCaption, "Information", "Информация"},
    {Text::CursorPosition, "Cursor position:", "Позиция курсора:"},
    {Text::ConnectionStatus, "Connection status:", "Статус соединения:"},
    {Text::DiagramCaption, "Diagram:", "Вид диаграммы:"},
    {Text::TristimulusHeading, "Tristimulus values:", "Координаты цвета:"},
    {Text::ChromaticityHeading, "Chromaticity coordinates:", "Координаты цветности:"},
    {Text::TemperatureHeading, "Corr. Colour Temp:", "Корр. цветовая температура:"},
    {Text::PurityHeading, "Excitation purity:", "Чистота цвета:"},
    {Text::DominantHeading, "Dominant/Complementary:", "Домин./дополн. длина:"},
    {Text::Nanometres, "nm", "нм"},
    {Text::SaveTable, "Save table", "Сохранить таблицу"},
    {Text::SaveDiagram, "Save diagram", "Сохранить диаграмму"},
    {Text::ExportCaption, "Export to Excel", "Экспорт в Excel"},
    {Text::ExportHint, "Export to MS Excel", "Экспорт в MS Excel"},
    {Text::OpenCaption, "Open...", "Открыть..."},
    {Text::OpenHintStartUp, "Open CRI_KQ.xls", "Открыть книгу с расчётом CRI"},
    {Text::OpenHintSwitch, "Open CRI_KQ.xls", "Открыть книгу с расчетом CRI"},
    {Text::CriHeading, "Calculator CRI:", "Расчет индекса цветопередачи:"},
    {Text::SaveAsHint, "Save as...", "Сохранить как..."},
    {Text::HelpHint, "Open User's manual", "Краткое руководство"},
    {Text::AboutHint, "About ...", "О программе..."},
    {Text::ModeHint, "Click for change", "Сменить режим текста"},
    {Text::PossibleAreasCaption, "Possible areas:", "Допуски на цвет:"},
    {Text::Chart1Title, "CIE 1931 xy Chromaticity Diagram",
     "Диаграмма хроматичности в системе x,y (МКО-31)"},
    {Text::Chart2Title, "1976 CIE u'v' Chromaticity Diagram",
     "Диаграмма хроматичности в системе u',v'(МКО-76)"},
    {Text::Chart3Title, "CIE rg xy Chromaticity Diagram",
     "Диаграмма хроматичности в системе rg-xy"},
    {Text::StatusSearching, "Search for devices...", "Поиск прибора..."},
    {Text::StatusWaiting, "Waiting data...", "Ожидание данных..."},
    {Text::StatusReceiving, "Receiving data...", "Прием данных..."},
    {Text::LuminanceHeading, "Luminance:", "Яркость:"},
    {Text::LuminanceFrameHeading, "Luninance:", "Яркость:"},
    {Text::IlluminanceHeading, "Illuminance:", "Освещенность:"},
    {Text::FluxHeading, "Full Luminous flux:", "Полный световой поток:"},
    {Text::UnitCandelaPerM, "cd/m", "кд/м"},
    {Text::UnitKiloCandelaPerM, "kcd/m", "ккд/м"},
    {Text::UnitLux, "lx", "лк"},
    {Text::UnitKiloLux, "klx", "клк"},
    {Text::UnitLumen, "lm", "лм"},
    {Text::UnitMilliLumen, "mlm", "млм"},
    {Text::TemperatureNotDefined, "Is not defined...", "Не определена..."},
    {Text::TemperatureNotMeasured, "Is not defined...", "Не измерить..."},
    {Text::TemperatureSymbol, "Tcc", "Тц"},
    {Text::ModePrefix, "Mode:", "Экран:"},
    {Text::TextViewNoTemperature, "Tcc is not defined...", "Тц не определена..."},
    {Text::TextViewTemperature, "Tcc = %d K", "Тц = %d K"},
    {Text::PossibleAreasHeading, "Possible areas chromaticity",
     "Допустимые области цветности светофильтров"},
    {Text::SpecialCriTitle, "Tcc =", "Тц ="},
    {Text::WorkbookOpenError, "Error opening the file CRI_KQ.xls!",
     "Ошибка открытия файла CRI_KQ.xls!"},
    {Text::PortCannotBeOpened, "COM %1 cannot be opened: %2", "Порт COM %1 не открывается: %2"},
    {Text::PortNeedsDialout,
     "\nSerial ports need membership of the group \"dialout\": "
     "sudo usermod -aG dialout $USER, then log in again.",
     "\nДля доступа к портам нужна группа \"dialout\": "
     "sudo usermod -aG dialout $USER, затем войти заново."},
};

constexpr bool InKeyOrder() {
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    if (static_cast<std::size_t>(kTexts[i].key) != i) return false;
  }
  return static_cast<std::size_t>(Text::PortNeedsDialout) + 1 == std::size(kTexts);
}
static_assert(InKeyOrder(), "one entry per key, in the order of the keys");

}  // namespace

std::string_view Tr(Text key, Language language) {
  const Entry& entry = kTexts[static_cast<std::size_t>(key)];
  return language == Language::English ? entry.english : entry.russian;
}

}  // namespace chromalyst::language
