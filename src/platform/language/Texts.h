#pragma once

#include <string_view>

#include "platform/language/Language.h"

namespace chromalyst::language {

// Every text of the interface that depends on the language, by key. The
// fixed captions applied when a language is applied come first (their
// order of application is the window's language table); the texts the
// program sets while it runs follow, each with the element it goes to.
enum class Text {
  // Captions applied with the language.
  SplashSetting,         // LblSet
  SplashProgramName,     // UserName
  SplashVersion,         // lblVer
  SplashSiteNewHint,     // Label4 hint
  SplashSiteHint,        // Label5 hint
  SplashMailHint,        // Label2 hint; English: "mailto: " before the address
  SplashSelectLanguage,  // lblSelect, worded in the other language
  WindowCaption,         // the main window
  InfoCaption,           // GroupBoxInfo
  CursorPosition,        // lblCursorPosStr
  ConnectionStatus,      // lblStatusStr
  DiagramCaption,        // lblDiagram
  TristimulusHeading,    // lblCoordXYZStr
  ChromaticityHeading,   // lblCoordStr
  TemperatureHeading,    // lblTcStr
  PurityHeading,         // lblPExc
  DominantHeading,       // lblDomComp
  Nanometres,            // lblnm
  SaveTable,             // btnTable
  SaveDiagram,           // btnGraph
  ExportCaption,         // btnExcel
  ExportHint,            // btnExcel hint
  OpenCaption,           // btnOpen
  OpenHintStartUp,       // btnOpen hint at start-up (Russian with ё)
  OpenHintSwitch,        // btnOpen hint on a switch (Russian with е)
  CriHeading,            // LblCRI
  SaveAsHint,            // btnTable, btnGraph hints
  HelpHint,              // BtnHelp hint
  AboutHint,             // BitBtn1 hint
  ModeHint,              // BtnMode hint
  PossibleAreasCaption,  // LblPoss
  Chart1Title,
  Chart2Title,
  Chart3Title,
  // Texts set while the program runs.
  StatusSearching,         // lblStatus
  StatusWaiting,           // lblStatus
  StatusReceiving,         // lblStatus
  LuminanceHeading,        // lblLumStr at a search start and applied with the language
  LuminanceFrameHeading,   // lblLumStr for a luminance frame ("Luninance:")
  IlluminanceHeading,      // lblLumStr
  FluxHeading,             // lblLumStr
  UnitCandelaPerM,         // lblcd_m "cd/m"
  UnitKiloCandelaPerM,     // lblcd_m "kcd/m"
  UnitLux,                 // lblcd_m
  UnitKiloLux,             // lblcd_m
  UnitLumen,               // lblcd_m
  UnitMilliLumen,          // lblcd_m
  TemperatureNotDefined,   // EdtTc at a search start and applied with the language
  TemperatureNotMeasured,  // EdtTc for a frame without a temperature
  TemperatureSymbol,       // lblTc
  ModePrefix,              // BtnMode "Mode:" + screen number
  TextViewNoTemperature,   // lblLummax on screen 5
  TextViewTemperature,     // lblLummax on screen 5, a format with %d
  PossibleAreasHeading,    // lblMSC70 at the first showing and applied with the language
  SpecialCriTitle,         // Chart5 title before the temperature
  WorkbookOpenError,       // message box
  PortCannotBeOpened,      // lblStatus hint, a format with %1 (port) and %2 (reason)
  PortNeedsDialout,        // added to that hint for missing rights
  // The light-quality window (quality/ui) and its button.
  QualityButton,         // btnQuality
  QualityButtonHint,     // btnQuality hint
  QualityTitle,          // the window's title
  QualityCct,            // table rows: the CCT computed from the spectrum
  QualityCctInstrument,  // the CCT the instrument sent with the frame
  QualityCctShort,       // in the vector graphic's caption
  QualityDuv,
  QualityRa,
  QualityR9,
  QualityRf,
  QualityRg,
  QualityMelanopicEdi,
  QualityMelanopicDer,
  QualityFreeze,  // BtnFreeze
  QualityFrozen,  // notes
  QualityValid,
  QualityCctUndefined,
  QualityDcTooLarge,     // %s the DC value
  QualitySpectrumShort,  // %s, %s the first and last wavelength
  QualityNoIlluminance,
  QualityHueBin,                // a hue bin of the vector graphic: %s number, %s Rf,h, %s Rcs,h
  QualityCctOffLocus,           // %s the distance from the locus
  QualityCctOutOfRange,         //
  QualityDaylightExtrapolated,  //
  QualityGamutUndefined,        //
  QualityGridCoarse,            // %s the widest step in nm
  QualityWaitingSpectrum,
  // A reference to compare with (compare/ui) and its command.
  ReferenceButton,      // btnReference
  ReferenceButtonHint,  // btnReference hint
  ReferenceTitle,       // the Reference dialog
  ReferenceFromFrame,   // its choices
  ReferenceFromStored,
  ReferenceFromFile,
  ReferenceBrowse,
  ReferenceFromIlluminant,
  ReferenceFromPlanck,
  ReferenceFromDaylight,
  ReferenceFromXy,
  ReferenceTolerance,
  ReferenceCircle,
  ReferenceArea,
  ReferenceClear,
  ReferenceOk,
  ReferenceCancel,
  ReferenceFileTitle,  // the spectrum file dialog
  ReferenceFileFilter,
  ReferenceAllFiles,
  ReferenceNoFrame,    // message: no good frame to take
  ReferenceFrameName,  // a frame reference's name before its date and time
  ReferencePass,       // the verdict mark in the numbers panel
  ReferenceFail,
  ReferenceUnavailable,  // %1 why the kept reference could not be built again
  ReferenceRatioButton,  // btnRatio on the spectrum chart
  ReferenceRatioHint,
  ReferenceRatioAxis,  // the left axis of the spectrum chart in the ratio view
  ReferenceSubscript,  // the reference's value, as in E/Eref
  ReferenceTip,        // the numbers panel's hint: %1 name, %2 x, %3 y, %4 Tcc, %5 tolerance
  ReferenceNoTolerance,
  // What went wrong with a file the user named (platform/files); %1 is the file.
  FileReadOnly,
  FileInUse,  // %2 one of the holders below
  FileInUseUnknown,
  FileHolderProgram,  // %1 program, %2 process number, %3 user
  FileHolderOffice,   // %1 user, %2 computer, %3 since, %4 the lock file
  FileDiskFull,
  FileTooLarge,
  FileNotSaved,       // %2 the reason
  FileInPlaceFailed,  // %2 why no new file, %3 why writing in place failed
  FileMissing,
  FileIsPipe,
  FileIsDevice,
  FileIsFolder,
  FileUnreadable,    // %2 the reason
  WorkbookTooLarge,  // %2 its size, %3 the largest, in MB
  WorkbookNotOurs,   // %2 the reason
  // The measurement library: the capture bar of the main window (store/ui).
  CaptureSampleCaption,  // lblSample
  CaptureSampleHint,     // EdtSample hint
  CaptureButton,         // btnCapture
  CaptureHint,           // btnCapture hint
  RecordButton,          // btnRecord
  RecordHint,            // btnRecord hint
  RecordEveryCaption,    // lblEvery
  RecordEveryFrame,      // SpinEvery at 0
  RecordEverySuffix,     // SpinEvery unit
  LibraryButton,         // btnLibrary
  LibraryButtonHint,     // btnLibrary hint
  LibraryMenuOpen,       // the Library menu
  LibraryMenuChoose,
  RecordStoredCount,  // lblRecordStatus, %1 the count
  RecordNoFrame,
  RecordServerAway,  // %1 the measurements waiting
  RecordStopped,     // %1 why
  // The library window.
  LibraryTitle,
  LibraryLocationCaption,  // lblLibrary
  LibraryLocationHint,     // EdtLibrary hint
  LibraryUse,              // btnLibraryUse
  LibraryDefault,          // btnLibraryDefault
  LibrarySearchHint,       // EdtSearch hint
  LibrarySince,            // ChkSince
  LibraryUntil,            // ChkUntil
  LibraryRefresh,          // btnRefresh
  LibraryCount,            // lblCount: %1 measurements, %2 loaded
  LibraryNone,             // lblCount without a library
  LibraryShow,             // btnShow
  LibraryReference,        // btnReference
  LibraryExport,           // btnExport
  LibraryDelete,           // btnDelete
  LibraryDeleteQuestion,   // %1 the count
  LibraryExported,         // %1 the count, %2 the file
  LibraryNoFrame,
  ColumnId,  // table headings
  ColumnTaken,
  ColumnSample,
  ColumnValue,
  ColumnUnit,
  ColumnNote,
  StatsSelected,  // lblStats: %1 the count
  StatsAll,
  StatsMean,  // GridStats headings
  StatsSd,
  StatsMin,
  StatsMax,
  TrendCaption,       // lblTrend
  StabilityCaption,   // lblStability
  StabilityReadings,  // lblStabCount
  StabilityInterval,  // lblStabInterval
  StabilityLimit,     // lblStabLimit
  StabilityStable,    // lblStabVerdict
  StabilityUnstable,
  StabilityTooFew,
  StabilityFigures,  // lblStabFigures: %1..%7
  ExportTitle,       // the save dialog
  ExportCsvFilter,
  ExportXlsxFilter,
  ExportTm27Filter,
};

// The text of `key` in `language` (UTF-8).
std::string_view Tr(Text key, Language language);

}  // namespace chromalyst::language
