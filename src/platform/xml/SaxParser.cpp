// The expat loop. No exception may cross expat's C frames: each callback
// catches what the handler throws, keeps it and stops the parser; the
// exception is thrown again once the parser is freed.
#include "platform/xml/SaxParser.h"

#include <expat.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace chromalyst::xml {

namespace {

// Drops a namespace prefix: x:c gives c, and a name without a colon comes back whole.
std::string_view LocalName(std::string_view name) {
  const std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

struct ParserFree {
  void operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }
};

// Expat takes its input in int-sized pieces.
constexpr std::size_t kPieceBytes = 1u << 20;

}  // namespace

const char* Attributes::Find(std::string_view name) const {
  // Expat's attribute array alternates names and values and ends with a null name; names are
  // compared without their prefixes.
  for (std::size_t i = 0; pairs_[i] != nullptr; i += 2) {
    if (LocalName(pairs_[i]) == name) return pairs_[i + 1];
  }
  return nullptr;
}

class SaxRun {
 public:
  SaxRun(SaxHandler& handler, const std::string& origin)
      : handler_(handler), origin_(origin), parser_(XML_ParserCreate(nullptr)) {
    if (!parser_) throw std::bad_alloc();
    XML_SetUserData(parser_.get(), this);
    XML_SetElementHandler(parser_.get(), &SaxRun::OnStart, &SaxRun::OnEnd);
    XML_SetCharacterDataHandler(parser_.get(), &SaxRun::OnText);
    XML_SetEntityDeclHandler(parser_.get(), &SaxRun::OnEntityDeclaration);
  }

  void Run(std::string_view xml) {
    bool ok = true;
    do {
      // Example: 2.5 MiB of text goes to expat as 1 MiB, 1 MiB and 0.5 MiB, with only the last
      // piece flagged final; an empty text makes one final call of length 0.
      const std::size_t piece = std::min(xml.size(), kPieceBytes);
      const bool last = piece == xml.size();
      ok = XML_Parse(parser_.get(), xml.data(), static_cast<int>(piece),
                     last ? XML_TRUE : XML_FALSE) == XML_STATUS_OK;
      xml.remove_prefix(piece);
    } while (ok && !xml.empty());
    // A handler's exception is checked first: stopping the parser also makes XML_Parse fail, and
    // that failure must not hide the real reason.
    if (failure_) {
      parser_.reset();
      std::rethrow_exception(failure_);
    }
    if (!ok) {
      // Built before the parser is freed, since its line and message come from the parser.
      const MalformedXml error(origin_, XML_GetCurrentLineNumber(parser_.get()),
                               XML_ErrorString(XML_GetErrorCode(parser_.get())));
      parser_.reset();
      throw error;
    }
  }

 private:
  // Runs one handler call unless the document was already refused; an
  // exception is kept and stops the parser.
  template <typename Call>
  static void Guarded(void* self, Call&& call) {
    SaxRun& run = *static_cast<SaxRun*>(self);
    if (run.failure_) return;  // expat may still deliver a call after the stop
    try {
      // The line is stored before each call so the handler can name where in the document it is.
      run.handler_.line_ = XML_GetCurrentLineNumber(run.parser_.get());
      call(run.handler_);
    } catch (...) {
      run.Stop(std::current_exception());
    }
  }

  void Stop(std::exception_ptr failure) {
    failure_ = std::move(failure);
    // XML_FALSE makes the stop final; the parser is not resumed.
    XML_StopParser(parser_.get(), XML_FALSE);
  }

  static void XMLCALL OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    Guarded(self, [&](SaxHandler& h) { h.Start(LocalName(name), Attributes(attributes)); });
  }
  static void XMLCALL OnEnd(void* self, const XML_Char* name) {
    Guarded(self, [&](SaxHandler& h) { h.End(LocalName(name)); });
  }
  static void XMLCALL OnText(void* self, const XML_Char* text, int length) {
    Guarded(self, [&](SaxHandler& h) {
      h.Text(std::string_view(text, static_cast<std::size_t>(length)));
    });
  }
  // Any entity declaration refuses the whole document, so no declared entity is ever expanded.
  static void XMLCALL OnEntityDeclaration(void* self, const XML_Char*, int, const XML_Char*, int,
                                          const XML_Char*, const XML_Char*, const XML_Char*,
                                          const XML_Char*) {
    Guarded(self, [&](SaxHandler& h) {
      throw MalformedXml(static_cast<SaxRun*>(self)->origin_, h.Line(),
                         "declares an entity, which is not accepted");
    });
  }

  SaxHandler& handler_;
  // A reference: the origin must outlive the run, which holds because Parse keeps the run within
  // its own call.
  const std::string& origin_;
  std::unique_ptr<XML_ParserStruct, ParserFree> parser_;
  std::exception_ptr failure_;
};

void Parse(std::string_view xml, SaxHandler& handler, const std::string& origin) {
  SaxRun(handler, origin).Run(xml);
}

}  // namespace chromalyst::xml
