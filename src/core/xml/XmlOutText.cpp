/*
 * Buffers a document's text in memory, tracking a tab depth, a comment flag and the last byte,
 * then writes it as one atomic replacement. WriteChar applies the line-break layout and
 * WriteDirect skips it. Flush turns every LF into CR LF before handing the bytes to the platform's
 * atomic write. The destructor flushes a file-backed text that has not been flushed yet, while a
 * default-constructed one only collects.
 */
#include "core/xml/XmlOutText.h"

#include "core/report/AssertionFailedException.h"
#include "core/report/NoThrowAssert.h"
#include "core/xml/read/XmlFileReports.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/XmlUtil.h"
#include "platform/files/AtomicWrite.h"

XmlOutText::XmlOutText(const std::string& fileName, platform::AtLink atLink)
    : _fileName(fileName), _atLink(atLink), _hasFile(true) {}

XmlOutText::XmlOutText() = default;

XmlOutText::~XmlOutText() {
    // An unbalanced IncTab/DecTab or BeginComment/EndComment pair is reported without throwing,
    // since this runs in a destructor.
    ASSERT_NOTHROW(_tabNumber == 0);
    ASSERT_NOTHROW(!_isInComment);
    if (!_hasFile || _isFlushed) return;
    try {
        Flush();
    } catch (const AssertionFailedException&) {
        // Reported already; a destructor cannot pass it on.
    }
}

void XmlOutText::WriteChar(char c) {
    XML_ASSERT(XmlUtil::IsChar(c));
    // Example: after "<a>" at tab depth 1, writing '<' first appends "\n\t". The clamp to 0 keeps
    // the size_t conversion from wrapping.
    if (c == '<' && _lastChar == '>' && !_isInComment) {
        _buffer += '\n';
        _buffer.append(static_cast<size_t>(_tabNumber > 0 ? _tabNumber : 0), '\t');
    }
    _buffer += c;
    _lastChar = c;
}

void XmlOutText::WriteBytes(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i) WriteChar(bytes[i]);
}

void XmlOutText::WriteDirect(char c) {
    _buffer += c;
    _lastChar = c;
}

void XmlOutText::IncTab() {
    XML_ASSERT(_tabNumber >= 0);
    ++_tabNumber;
    XML_ASSERT(_tabNumber > 0);
}

void XmlOutText::DecTab() {
    XML_ASSERT(_tabNumber > 0);
    --_tabNumber;
    XML_ASSERT(_tabNumber >= 0);
}

void XmlOutText::BeginComment() {
    XML_ASSERT(!_isInComment);
    _isInComment = true;
}

void XmlOutText::EndComment() {
    XML_ASSERT(_isInComment);
    _isInComment = false;
}

void XmlOutText::MarkDeclaration() {
    XML_ASSERT(_declaration == "");
    _declaration = _buffer;
    XML_ASSERT(_declaration != "");
}

bool XmlOutText::Flush() {
    if (!_hasFile) return false;
    // Set before the write, so the destructor does not try again after a failed flush.
    _isFlushed = true;
    std::string bytes;
    // Reserves room for one added CR per sixteen bytes.
    bytes.reserve(_buffer.size() + _buffer.size() / 16);
    for (char c : _buffer) {
        if (c == '\n') bytes += '\r';
        bytes += c;
    }
    std::string error;
    // Stays at its mark when not even the temporary file could be made.
    const size_t notOpened = static_cast<size_t>(-1);
    size_t written = notOpened;
    if (!platform::WriteFileAtomically(_fileName, bytes, &error, &written, _atLink)) {
        // A written count still at notOpened means the temporary file was never made; a count
        // below the text's size means a short write.
        if (written == notOpened) {
            XmlFileReports::CannotOpen(_fileName, "w");
        } else if (written < bytes.size()) {
            XmlFileReports::ShortWrite(bytes.size(), written);
        }
        // What failed, as the file layer tells it; the previous file is still there.
        REPORT_ERROR(error);
        return false;
    }
    return true;
}
