#include "gui/periphery/LinkWatcherControl.h"

#include "core/object/ObjectSmartPointer.h"
#include "core/xml/ElementReader.h"
#include "core/xml/XmlDocumentRead.h"
#include "core/xml/XmlElement.h"
#include "engine/files/Log.h"
#include "platform/system/DesktopOpener.h"

namespace {

void WriteFailure(const std::string& target) {
    Log::WriteError("ShellExecuteEx failed!");
    Log::Write("The link's target: " + target);
}

}  // namespace

LinkWatcherControl::LinkWatcherControl(const ObjectWeakPointer<Control>& parent,
                                       const ObjectWeakPointer<XmlElement>& xe)
    : MessageReceiver(xe), MouseTransparentControl(parent, xe) {
    const std::string fileName = ElementReader(xe).GetString("links");
    if (fileName.empty()) return;
    // A file that is missing or broken is reported by the reader.
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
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
    OpenLink(link->second);
}

void LinkWatcherControl::OpenLink(const std::string& target) {
    if (!platform::OpenLinkWithDesktop(target)) WriteFailure(target);
}

void LinkWatcherControl::Update(float) {
    for (const std::string& target : platform::CollectFailedLinks()) WriteFailure(target);
}
