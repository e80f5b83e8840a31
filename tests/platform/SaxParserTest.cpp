// The SAX reader: elements by local name, text in one piece per element, and
// every way a document is refused. The refusals run under LeakSanitizer in the
// sanitizer build, which fails them if the parser outlives a refusal.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/xml/SaxParser.h"

namespace chromalyst::xml {
namespace {

// Writes every call as a line: "+name@line attr=value", "-name", "'text'".
class Recorder : public SaxHandler {
 public:
  // One entry per handler call in order; text is merged per element and recorded just before the
  // next start or end.
  std::vector<std::string> calls;
  // Throwing from Start lets a test make the handler refuse partway through a document.
  std::string throwAt;  // an element whose start throws

  void Start(std::string_view name, const Attributes& attributes) override {
    FlushText();
    if (name == throwAt) throw std::runtime_error("refused at line " + std::to_string(Line()));
    std::string call = "+" + std::string(name) + "@" + std::to_string(Line());
    // Find returns null for an absent attribute; the prefixed t:wavelength is found under its
    // local name too.
    if (const char* value = attributes.Find("wavelength"))
      call += std::string(" wavelength=") + value;
    calls.push_back(call);
  }
  void End(std::string_view name) override {
    FlushText();
    calls.push_back("-" + std::string(name));
  }
  // Accumulated so that whatever pieces arrive for one element are recorded as a single entry.
  void Text(std::string_view text) override { text_ += text; }

 private:
  // Text made only of blanks and newlines, such as the indentation between elements, is dropped so
  // the expectations list only real content.
  void FlushText() {
    if (text_.find_first_not_of(" \n") != std::string::npos) calls.push_back("'" + text_ + "'");
    text_.clear();
  }
  std::string text_;
};

TEST(SaxParser, ElementsArriveByLocalNameWhateverThePrefix) {
  Recorder r;
  Parse(
      "<?xml version=\"1.0\"?>\n"
      "<t:Root xmlns:t=\"urn:any\">\n"
      "  <t:Point t:wavelength=\"380\">0.5</t:Point>\n"
      "  <Point wavelength=\"385\">a &amp; b</Point>\n"
      "</t:Root>\n",
      r, "doc.xml");
  EXPECT_EQ(r.calls,
            (std::vector<std::string>{"+Root@2", "+Point@3 wavelength=380", "'0.5'", "-Point",
                                      "+Point@4 wavelength=385", "'a & b'", "-Point", "-Root"}));
}

TEST(SaxParser, DocumentsLongerThanOnePieceReadWhole) {
  std::string xml = "<r>";
  for (int i = 0; i < 200000; ++i) xml += "<p>" + std::to_string(i) + "</p>";
  xml += "</r>";
  // Guards the premise of the test: the markup must exceed 2 MiB so the document is read in more
  // than one piece.
  ASSERT_GT(xml.size(), 2u << 20);
  Recorder r;
  Parse(xml, r, "long.xml");
  // Root's start and end, plus start, text and end for each of the 200000 p elements; the third
  // entry from the end is the last p's text.
  ASSERT_EQ(r.calls.size(), 2u + 3 * 200000);
  EXPECT_EQ(r.calls[r.calls.size() - 3], "'199999'");
}

TEST(SaxParser, RefusalsNameTheLineAndStopTheParser) {
  struct Case {
    const char* name;
    std::string xml;
    std::string message;
  };
  std::string lateRefusal = "<r>";
  for (int i = 0; i < 100000; ++i) lateRefusal += "<p/>\n";
  lateRefusal += "<stop/></r>";
  const Case cases[] = {
      {"empty", "", "doc.xml: line 1: no element found"},
      {"unclosed", "<r>\n<p>\n</r>", "doc.xml: line 3: mismatched tag"},
      {"handler refuses", "<r>\n<p/>\n<stop/><after/></r>", "refused at line 3"},
      {"handler refuses in a later piece", lateRefusal, "refused at line 100001"},
      {"entity declared",
       "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>\n<r>&b;</r>",
       "doc.xml: line 1: declares an entity, which is not accepted"},
  };
  for (const Case& c : cases) {
    Recorder r;
    r.throwAt = "stop";
    try {
      Parse(c.xml, r, "doc.xml");
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const std::exception& e) {
      EXPECT_EQ(e.what(), c.message) << c.name;
    }
    // Nothing reaches the handler once it has refused.
    for (const std::string& call : r.calls) EXPECT_NE(call, "+after@3") << c.name;
  }
}

TEST(SaxParser, MalformedDocumentsCarryLineAndReason) {
  Recorder r;
  try {
    // Two attributes named a on the third line; MalformedXml exposes the line and the bare reason
    // apart from the formatted message.
    Parse("<r>\n\n<p a='1' a='2'/></r>", r, "x");
    ADD_FAILURE() << "accepted";
  } catch (const MalformedXml& e) {
    EXPECT_EQ(e.Line(), 3u);
    EXPECT_EQ(e.Reason(), "duplicate attribute");
  }
}

}  // namespace
}  // namespace chromalyst::xml
