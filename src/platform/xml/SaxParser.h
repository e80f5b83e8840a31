#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/Error.h"

namespace chromalyst::xml {

// The attributes of one start tag, valid during the call that receives them.
class Attributes {
 public:
  explicit Attributes(const char* const* pairs) : pairs_(pairs) {}
  // The value of the attribute whose local name (prefix dropped) is `name`;
  // nullptr when the tag has none.
  const char* Find(std::string_view name) const;

 private:
  const char* const* pairs_;
};

// Receives the document's elements by local name: a namespace prefix is
// dropped ("ies:Header" is "Header"), whatever URI it stands for. A handler
// rejects the document by throwing; the parser stops at once and the
// exception reaches the caller of Parse unchanged, after the parser is freed.
class SaxHandler {
 public:
  virtual ~SaxHandler() = default;
  virtual void Start(std::string_view name, const Attributes& attributes) = 0;
  virtual void End(std::string_view name) = 0;
  // Character data; one run of text may arrive in several pieces.
  virtual void Text(std::string_view text) = 0;

 protected:
  // The line of the document being read (1 for the first), for messages.
  std::size_t Line() const { return line_; }

 private:
  friend class SaxRun;
  std::size_t line_ = 0;
};

// A document that is no well-formed XML, or declares entities (none of the
// files we read has a reason to, and they can be made to grow without bound).
class MalformedXml : public Error {
 public:
  MalformedXml(const std::string& origin, std::size_t line, const std::string& reason)
      : Error(origin + ": line " + std::to_string(line) + ": " + reason),
        line_(line),
        reason_(reason) {}
  std::size_t Line() const { return line_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::size_t line_;
  std::string reason_;
};

// Reads `xml` (UTF-8 unless it declares another encoding) from start to end
// with `handler`. `origin` names the document in messages. Throws
// MalformedXml, or what the handler threw.
void Parse(std::string_view xml, SaxHandler& handler, const std::string& origin);

}  // namespace chromalyst::xml
