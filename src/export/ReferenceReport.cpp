/*
 * Formats the comparison section of a report. It picks the word table for the language and formats
 * the reference's values and the differences through the compare text functions. It then writes
 * one labelled line per value, ending with the tolerance and the verdict. The lines stay UTF-8 and
 * are returned for the caller to append and encode.
 */
#include "export/ReferenceReport.h"

#include <string_view>

#include "compare/ComparisonTexts.h"

namespace chromalyst::exporting {
namespace {

// Both tables fill these members by position, so they must list their words in the same order.
struct Words {
  const char* reference;
  const char* temperature;  // the reference's CCT, before the value
  const char* differences;
  const char* dcct;
  const char* photometricRatio;
  const char* ratioDeviation;
  const char* nanometres;
  const char* tolerance;
  const char* noTolerance;
  const char* result;
  const char* pass;
  const char* fail;
  const char* unjudged;
};

constexpr Words kEnglish{"Reference:",
                         "Tcc =",
                         "Differences (test - reference):",
                         "dTcc =",
                         "Photometric ratio =",
                         "Largest deviation of the spectral ratio =",
                         "nm",
                         "Tolerance:",
                         "none",
                         "Result:",
                         "pass",
                         "fail",
                         "not judged"};
constexpr Words kRussian{"Эталон:",
                         "Тц =",
                         "Разности (измерение - эталон):",
                         "dТц =",
                         "Отношение фотометрических величин =",
                         "Наибольшее отклонение спектрального отношения =",
                         "нм",
                         "Допуск:",
                         "нет",
                         "Результат:",
                         "годен",
                         "не годен",
                         "не оценен"};

// Collects lines, each ended with CR LF.
class Lines {
 public:
  void Add(std::string_view text) {
    text_.append(text);
    text_.append("\r\n");
  }
  // A label and a value in two cells, a unit in a third after a blank.
  void Add(std::string_view label, std::string_view value, std::string_view unit = {}) {
    // The label and value share a line separated by a tab. A unit follows after " \t", so it lands
    // in its own cell and the value cell ends with a blank.
    std::string line(label);
    line += '\t';
    line += value;
    if (!unit.empty()) {
      line += " \t";
      line += unit;
    }
    Add(line);
  }
  // Moves the text out, so it is meant to be called once at the end.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// Joins the set parts with "; ", for example "du'v' <= value; standard: area". With neither part
// set, it gives the word for none.
std::string ToleranceText(const compare::Tolerance& tolerance, const Words& w,
                          const format::FormatSettings& settings) {
  std::string text;
  if (tolerance.maxDuvPrime) {
    text = "du'v' <= " + compare::FormatMaxDuvPrime(*tolerance.maxDuvPrime, settings);
  }
  if (tolerance.area) {
    if (!text.empty()) text += "; ";
    text += std::string(tolerance.area->standard) + ": " + std::string(tolerance.area->area);
  }
  return text.empty() ? w.noTolerance : text;
}

}  // namespace

std::string ReferenceReportLines(const ReportComparison& c, language::Language language,
                                 const format::FormatSettings& settings) {
  const Words& w = language == language::Language::English ? kEnglish : kRussian;
  const compare::ReferenceTexts r = compare::FormatReference(c.referenceLight, settings);
  const compare::DifferenceTexts d = compare::FormatDifferences(c.differences, settings);
  Lines out;
  // A blank line separates this section from the main report.
  out.Add("");
  out.Add(w.reference, c.reference);
  out.Add("x =", r.x);
  out.Add("y =", r.y);
  out.Add("u' =", r.u);
  out.Add("v' =", r.v);
  out.Add(w.temperature, r.cct, "K");
  out.Add(w.differences);
  out.Add("dx =", d.dx);
  out.Add("dy =", d.dy);
  out.Add("du'v' =", d.duvPrime);
  out.Add(w.dcct, d.dcct, "K");
  // The dTcc label appears twice: once for kelvin and once for percent.
  out.Add(w.dcct, d.dcctPercent, "%");
  out.Add("dDuv =", d.dduv);
  out.Add(w.photometricRatio, d.photometricRatio);
  // The nm unit is added only when a spectral ratio exists; otherwise the empty unit leaves the
  // line with two cells.
  out.Add(w.ratioDeviation, d.ratioDeviation,
          c.differences.spectralRatio ? d.ratioDeviationNm + " " + w.nanometres : "");
  out.Add("SSI =", d.ssi);
  out.Add(w.tolerance, ToleranceText(c.tolerance, w, settings));
  // An empty verdict is not judged, true is pass and false is fail.
  const char* result = !c.verdict.inside ? w.unjudged : *c.verdict.inside ? w.pass : w.fail;
  out.Add(w.result, result);
  return out.Take();
}

}  // namespace chromalyst::exporting
