#pragma once
#include "core/object/ObjectWeakPointer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/textures/ReferenceCountingTexture.h"

#include <string>

// "upload" = "manual": a reference-counting texture that belongs to the named groups of its
// "groups" attribute (names separated by ";"; a trailing ";" is accepted, an empty name is
// reported and joined all the same). Each upload of one of its groups counts as one user.
template <class Base>
class GroupLoadingTexture : public ReferenceCountingTexture<Base> {
public:
    explicit GroupLoadingTexture(const ObjectWeakPointer<XmlElement>& xe) : ReferenceCountingTexture<Base>(xe) {
        if (const ElementReader reader{xe}) _groups = reader.GetString("groups");
        ForEachGroup([this](const std::string& name) { this->AddToGroup(name); });
    }

    ~GroupLoadingTexture() override {
        ForEachGroup([this](const std::string& name) { this->RemoveFromGroup(name); });
    }

    const std::string& GetGroups() const { return _groups; }

private:
    template <class Action>
    void ForEachGroup(Action action) {
        std::string::size_type startPos = 0;
        while (startPos < _groups.size()) {
            std::string::size_type semiPos = _groups.find(';', startPos);
            if (semiPos == std::string::npos) semiPos = _groups.size();
            ASSERT(startPos < semiPos);
            action(_groups.substr(startPos, semiPos - startPos));
            startPos = semiPos + 1;
        }
    }

    std::string _groups;
};
