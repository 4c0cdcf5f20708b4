#pragma once
#include "core/object/Interface.h"
#include "core/xml/model/XmlString.h"
#include "platform/files/AtomicWrite.h"

#include <string>

// Collects the text of one document in memory and writes it to its file in one piece.
//
// The only layout it adds: a line feed and one tab per open element before every '<' that
// directly follows a '>' outside a comment, so a document built by the program comes out one tag
// a line, while a document read from a file keeps its own spacing wherever it had any.
//
// The file is replaced only when the whole text is ready: it is written beside the target, synced
// and renamed over it, so a failed or interrupted save leaves the previous file whole.
class XmlOutText : public Interface {
public:
    // atLink: whether a symbolic link at fileName is written through or replaced by the file.
    explicit XmlOutText(const std::string& fileName, platform::AtLink atLink = platform::AtLink::Follow);
    // Collects only; nothing is written anywhere (GetText gives the result).
    XmlOutText();
    // Writes the file when Flush has not run.
    ~XmlOutText() override;

    // Reports a byte that is no character and writes it all the same.
    void WriteChar(char c);
    void WriteString(const std::string& text) { WriteBytes(text.data(), text.size()); }
    void WriteString(const XmlString& text) { WriteBytes(text.data(), text.size()); }
    void WriteBytes(const char* bytes, size_t size);
    // A byte that bypasses the check and the layout rule (the blank, '=' and quotes of an
    // attribute); it still becomes the last byte.
    void WriteDirect(char c);

    void IncTab();
    void DecTab();
    void BeginComment();
    void EndComment();
    // Remembers everything written so far as the declaration; allowed once.
    void MarkDeclaration();

    const std::string& GetText() const { return _buffer; }
    const std::string& GetDeclaration() const { return _declaration; }

    // Writes the collected text to the file now (line feeds become CR LF, as the game's files have
    // always had them). True when the file holds the text; a failure is reported.
    bool Flush();

private:
    std::string _fileName;
    platform::AtLink _atLink = platform::AtLink::Follow;
    bool _hasFile = false;
    bool _isFlushed = false;
    std::string _buffer;
    char _lastChar = 0;
    int _tabNumber = 0;
    bool _isInComment = false;
    std::string _declaration;
};
