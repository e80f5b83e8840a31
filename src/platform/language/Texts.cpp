/*
 * Gives each interface text key its English and Russian wording from one constant table. The table
 * is indexed by the key's numeric value, so lookup is a single array access. A compile-time check
 * makes position i in the table hold key i and ties the table's length to the key WorkbookNotOurs.
 * Each returned view points into a string literal, so it stays valid for the whole run.
 * Placeholders such as %1, %s and %d are returned as they stand; the caller fills them in.
 */
#include "platform/language/Texts.h"

#include <array>
#include <cstddef>

namespace chromalyst::language {

namespace {

// One row of the table. Several rows share an English text and differ only in Russian, as with the
// two btnOpen hints, so each kept its own key.
struct Entry {
  // Stored only so that InKeyOrder can compare it with the row's position; Tr never reads it.
  Text key;
  std::string_view english;
  std::string_view russian;
};

// In the order of the keys; the check below keeps it so.
constexpr Entry kTexts[] = {
    {Text::SplashSetting, "SETTING", "НАСТРОЙКА"},
    {Text::SplashProgramName, "Chromalyst", "Chromalyst"},
    {Text::SplashVersion, "version:", "версия:"},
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
    {Text::QualityButton, "Light quality", "Качество света"},
    {Text::QualityButtonHint, "TM-30, CIE 2017 fidelity, melanopic EDI (F9)",
     "TM-30, точность цветопередачи CIE 2017, меланопическая EDI (F9)"},
    {Text::QualityTitle, "Light quality", "Качество света"},
    {Text::QualityCct, "CCT from the spectrum, K", "КЦТ по спектру, К"},
    {Text::QualityCctInstrument, "CCT of the instrument, K", "КЦТ прибора, К"},
    {Text::QualityCctShort, "CCT", "КЦТ"},
    {Text::QualityDuv, "Duv", "Duv"},
    {Text::QualityRa, "Ra", "Ra"},
    {Text::QualityR9, "R9", "R9"},
    {Text::QualityRf, "Rf (CIE 2017, TM-30)", "Rf (CIE 2017, TM-30)"},
    {Text::QualityRg, "Rg (TM-30)", "Rg (TM-30)"},
    {Text::QualityMelanopicEdi, "Melanopic EDI, lx", "Меланопическая EDI, лк"},
    {Text::QualityMelanopicDer, "Melanopic DER", "Меланопический DER"},
    {Text::QualityFreeze, "Freeze", "Заморозить"},
    {Text::QualityFrozen, "Frozen: the values of the moment of freezing",
     "Заморожено: значения на момент остановки"},
    {Text::QualityValid, "All values valid", "Все значения действительны"},
    {Text::QualityCctUndefined, "CCT undefined: no light between 380 and 780 nm",
     "КЦТ не определена: нет света между 380 и 780 нм"},
    {Text::QualityDcTooLarge,
     "DC = %s is above 0.0054: colour rendering indices are not meaningful",
     "DC = %s больше 0,0054: индексы цветопередачи не имеют смысла"},
    {Text::QualitySpectrumShort,
     "Spectrum too short (%s to %s nm): its edge values are held up to 380-780 nm",
     "Спектр слишком короткий (%s - %s нм): до 380-780 нм взяты его крайние значения"},
    {Text::QualityNoIlluminance, "EDI needs the illuminance head",
     "Для EDI нужна головка освещённости"},
    {Text::QualityHueBin,
     "Hue bin %s: Rf,h %s; chroma shift Rcs,h %s (a fraction of the reference chroma)",
     "Тоновый интервал %s: Rf,h %s; сдвиг насыщенности Rcs,h %s (доля насыщенности эталона)"},
    {Text::QualityCctOffLocus,
     "CCT undefined: the light lies %s from the Planckian locus, farther than the 0.05 "
     "within which CIE 15 defines CCT and Duv; no colour rendering indices",
     "КЦТ не определена: свет отстоит от линии Планка на %s, дальше 0,05, в пределах "
     "которых CIE 15 определяет КЦТ и Duv; индексов цветопередачи нет"},
    {Text::QualityCctOutOfRange,
     "CCT undefined: the nearest Planckian temperature lies outside 1000-100000 K",
     "КЦТ не определена: ближайшая температура излучателя Планка вне 1000-100000 К"},
    {Text::QualityDaylightExtrapolated,
     "CCT above 25000 K: the daylight reference is extrapolated beyond the range CIE 15 "
     "defines it for",
     "КЦТ выше 25000 К: опорный дневной свет экстраполирован за пределы, в которых его "
     "определяет CIE 15"},
    {Text::QualityGamutUndefined,
     "Rg undefined: a hue bin holds no colour sample under the reference (TM-30 needs all 16)",
     "Rg не определён: под опорным источником в одном из секторов цветового тона нет "
     "образцов (TM-30 нужны все 16)"},
    {Text::QualityGridCoarse,
     "Spectrum measured in steps of up to %s nm: interpolated to 1 nm, lines narrower than "
     "the steps are lost (CIE 15 asks for 5 nm or finer)",
     "Спектр измерен с шагом до %s нм: интерполирован до 1 нм, линии уже шага потеряны "
     "(CIE 15 требует 5 нм или мельче)"},
    {Text::QualityWaitingSpectrum, "Waiting for a spectrum", "Ожидание спектра"},
    {Text::ReferenceButton, "Reference...", "Эталон..."},
    {Text::ReferenceButtonHint, "Compare with a reference (F10)", "Сравнение с эталоном (F10)"},
    {Text::ReferenceTitle, "Reference", "Эталон"},
    {Text::ReferenceFromFrame, "The current frame", "Текущий кадр"},
    {Text::ReferenceFromStored, "A stored measurement, id:", "Измерение из библиотеки, id:"},
    {Text::ReferenceFromFile, "A spectrum file:", "Файл спектра:"},
    {Text::ReferenceBrowse, "Browse...", "Обзор..."},
    {Text::ReferenceFromIlluminant, "A CIE illuminant:", "Источник МКО:"},
    {Text::ReferenceFromPlanck, "A Planckian radiator, K:", "Излучатель Планка, К:"},
    {Text::ReferenceFromDaylight, "CIE daylight, K:", "Дневной свет МКО, К:"},
    {Text::ReferenceFromXy, "A chromaticity x, y:", "Цветность x, y:"},
    {Text::ReferenceTolerance, "Tolerance", "Допуск"},
    {Text::ReferenceCircle, "Within Δu'v' of the reference:", "Не дальше Δu'v' от эталона:"},
    {Text::ReferenceArea, "In the area of a standard that holds the reference:",
     "В области стандарта, содержащей эталон:"},
    {Text::ReferenceClear, "Clear reference", "Сбросить эталон"},
    {Text::ReferenceOk, "OK", "OK"},
    {Text::ReferenceCancel, "Cancel", "Отмена"},
    {Text::ReferenceFileTitle, "Reference spectrum", "Спектр эталона"},
    {Text::ReferenceFileFilter, "Spectrum files (*.csv *.spdx *.xml *.txt *.xls)",
     "Файлы спектров (*.csv *.spdx *.xml *.txt *.xls)"},
    {Text::ReferenceAllFiles, "All files (*)", "Все файлы (*)"},
    {Text::ReferenceNoFrame, "No good frame has arrived yet to take as the reference.",
     "Ещё не получено ни одного верного кадра, который можно взять эталоном."},
    {Text::ReferenceFrameName, "frame", "кадр"},
    {Text::ReferencePass, "PASS", "ГОДЕН"},
    {Text::ReferenceFail, "FAIL", "НЕ ГОДЕН"},
    {Text::ReferenceUnavailable, "The reference is not available: %1", "Эталон недоступен: %1"},
    {Text::ReferenceRatioButton, "Test/Ref.", "Изм./эт."},
    {Text::ReferenceRatioHint, "The spectrum over the reference's, at equal luminance",
     "Отношение спектра к спектру эталона при равной яркости"},
    {Text::ReferenceRatioAxis, "Test / reference", "Измерение / эталон"},
    {Text::ReferenceSubscript, "ref", "эт"},
    {Text::ReferenceTip, "Reference: %1 (x = %2, y = %3, Tcc = %4 K); tolerance: %5",
     "Эталон: %1 (x = %2, y = %3, Тц = %4 K); допуск: %5"},
    {Text::ReferenceNoTolerance, "none", "нет"},
    {Text::FileReadOnly, "The file \"%1\" is read-only; it was left unchanged.",
     "Файл \"%1\" только для чтения; он оставлен без изменений."},
    {Text::FileInUse, "The file \"%1\" is open in %2; it was left unchanged.",
     "Файл \"%1\" открыт в %2; он оставлен без изменений."},
    {Text::FileInUseUnknown, "The file \"%1\" is in use by another program; it was left unchanged.",
     "Файл \"%1\" занят другой программой; он оставлен без изменений."},
    {Text::FileHolderProgram, "the program %1 (process %2, user %3)",
     "программе %1 (процесс %2, пользователь %3)"},
    {Text::FileHolderOffice,
     "an office program of user %1 on %2 since %3 (lock file \"%4\"; remove it only if that "
     "program is closed)",
     "офисной программе пользователя %1 на %2 с %3 (файл блокировки \"%4\"; удалите его, "
     "только если эта программа закрыта)"},
    {Text::FileDiskFull, "The file \"%1\" was not saved: the disk is full.",
     "Файл \"%1\" не сохранён: диск заполнен."},
    {Text::FileTooLarge, "The file \"%1\" was not saved: it would exceed the file size limit.",
     "Файл \"%1\" не сохранён: он превысил бы предельный размер файла."},
    {Text::FileNotSaved, "The file \"%1\" was not saved: %2.", "Файл \"%1\" не сохранён: %2."},
    {Text::FileInPlaceFailed,
     "The file \"%1\" was not saved: its folder takes no new file (%2), and writing over the "
     "file in place failed too: %3.",
     "Файл \"%1\" не сохранён: в его папке нельзя создать файл (%2), а запись поверх файла "
     "тоже не удалась: %3."},
    {Text::FileMissing, "The file \"%1\" does not exist.", "Файл \"%1\" не существует."},
    {Text::FileIsPipe, "\"%1\" is a named pipe, not a file.",
     "\"%1\" - именованный канал, а не файл."},
    {Text::FileIsDevice, "\"%1\" is a device, not a file.", "\"%1\" - устройство, а не файл."},
    {Text::FileIsFolder, "\"%1\" is a folder, not a file.", "\"%1\" - папка, а не файл."},
    {Text::FileUnreadable, "The file \"%1\" cannot be read: %2.", "Файл \"%1\" не читается: %2."},
    {Text::WorkbookTooLarge,
     "The workbook \"%1\" is %2 MB; a CRI workbook never comes near %3 MB, so it was not read.",
     "Книга \"%1\" занимает %2 МБ; книга CRI никогда не бывает больше %3 МБ, поэтому она не "
     "прочитана."},
    {Text::WorkbookNotOurs, "The file \"%1\" is not a CRI workbook: %2.",
     "Файл \"%1\" не является книгой CRI: %2."},
};

// Evaluated by the compiler through the static_assert below, so a misplaced row fails the build
// rather than showing a wrong text at run time.
constexpr bool InKeyOrder() {
  for (std::size_t i = 0; i < std::size(kTexts); ++i) {
    // Catches a reordered, missing or duplicated row. Example: a row inserted one place too early
    // makes the row at index 5 carry key 6, and the check fails.
    if (static_cast<std::size_t>(kTexts[i].key) != i) return false;
  }
  // Requires the table to end exactly at WorkbookNotOurs, so a row added after it, or one left off
  // the end, also fails the check.
  return static_cast<std::size_t>(Text::WorkbookNotOurs) + 1 == std::size(kTexts);
}
static_assert(InKeyOrder(), "one entry per key, in the order of the keys");

}  // namespace

// The key is cast to an index, and the index picks its row.
std::string_view Tr(Text key, Language language) {
  const Entry& entry = kTexts[static_cast<std::size_t>(key)];
  // Any value other than English, which with this enum means Russian, selects the Russian column.
  return language == Language::English ? entry.english : entry.russian;
}

}  // namespace chromalyst::language
