#include "gui/periphery/LinkWatcherControl.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/report/QuotedValue.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "core/xml/model/XmlElement.h"
#include "engine/files/Log.h"
#include "core/messages/PlayerAct.h"
#include "platform/files/GameFolderPath.h"
#include "platform/system/DesktopOpener.h"

#include <cctype>

namespace {

void WriteFailure(const std::string& target) {
    Log::WriteError("ShellExecuteEx failed!");
    Log::Write("The link's target: " + target);
}

// The scheme of an address ("https" of "https://..."), lower case; empty for a file's name. A
// scheme has two or more characters, so a drive letter ("C:") is no scheme.
std::string SchemeOf(const std::string& target) {
    const size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2 || !std::isalpha(static_cast<unsigned char>(target[0])))
        return std::string();
    std::string scheme;
    for (size_t i = 0; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(target[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return std::string();
        scheme += static_cast<char>(std::tolower(c));
    }
    return scheme;
}

// Why the target may not be opened, or empty. The links file may come from a download, and the
// desktop's opener runs programs, opens any local file and follows any scheme a handler is
// registered for: only web and mail addresses go to it.
std::string RefusalOf(const std::string& target) {
    const std::string scheme = SchemeOf(target);
    if (scheme == "http" || scheme == "https" || scheme == "mailto") return std::string();
    return "it is not a web or mail address (http, https or mailto)";
}

}  // namespace

LinkWatcherControl::LinkWatcherControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MessageReceiver(xe), MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    const std::string fileName = reader.GetString("links");
    if (fileName.empty()) return;
    std::string resolved;
    std::string refusal;
    if (!platform::ResolveInsideGameFolder(fileName, resolved, refusal)) {
        Log::WriteError(reader.DescribeLocation(
            "attribute \"links\": the links file \"" + fileName + "\" " + refusal + " and is not read"));
        return;
    }
    _linksFile = fileName;
    // A file that is missing or broken is reported by the reader.
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(resolved));
    const ElementReader root(document->GetRoot());
    for (const ElementReader& link : root.GetChildren("link")) {
        const std::string name = link.GetString("name");
        const std::string value = link.GetString("value");
        if (link.Has("name") && link.Has("value")) _links[name] = value;
    }
}

void LinkWatcherControl::AcceptMessage(std::string message) {
    const auto link = _links.find(message);
    if (link == _links.end()) {
        MessageReceiver::AcceptMessage(message);
        return;
    }
    OpenLink(link->first, link->second);
}

void LinkWatcherControl::OpenLink(const std::string& name, const std::string& target) {
    // A screen shown or a script run may send a link's name by itself, and so may a page a click
    // builds (its creation messages): a page opens only as the answer of the control the player
    // clicked.
    const std::string refusal = PlayerAct::IsOn() ? RefusalOf(target) : "no click of the player asked for it";
    if (!refusal.empty()) {
        REPORT_ERROR("The link \"" + name + "\" of " + _linksFile + " is not opened: " + refusal + " (target " +
                     QuoteValue(target) + ")");
        return;
    }
    if (!platform::OpenLinkWithDesktop(target)) WriteFailure(target);
}

void LinkWatcherControl::Update(float) {
    for (const std::string& target : platform::CollectFailedLinks()) WriteFailure(target);
}
