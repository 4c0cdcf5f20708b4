#pragma once
#include <string>

class TiXmlDocument;
class TiXmlElement;

// Reading particle and effect files (TinyXML trees). Attributes are optional: a reader leaves
// its field alone and answers false when the attribute is absent.
//
// A number is the decimal number at the start of the text (blanks before it skipped, anything
// after it ignored: "2.5s" reads 2.5); an int stops at the decimal point. A text that does not
// start with a number counts as absent and is reported. A bool is true exactly for "true" and
// "1", false for any other text.
bool ReadParticleFloat(const TiXmlElement& element, const char* name, float& value);
bool ReadParticleInt(const TiXmlElement& element, const char* name, int& value);
bool ReadParticleBool(const TiXmlElement& element, const char* name, bool& value);

// Opens and parses the file (a Windows-style path, as every game file); on failure one error
// line names the file and the reason, and the answer is false. The document's value becomes the
// file name, which the reports below name.
bool ReadParticleDocument(const std::string& fileName, const char* kind, TiXmlDocument& document);

// An error line "<file>, line <n>: <text>" for what is wrong at the element. Never thrown: the
// reading goes on with the value brought into range.
void ReportParticleFile(const TiXmlElement& element, const std::string& text);

// The file readers' boxes (caption "Error!"): an error line each. The program carries on after
// a box, so it is never thrown either.
void ShowParticleErrorBox(const std::string& text);
