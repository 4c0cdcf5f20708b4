#pragma once
#include "core/storage/PlayerChangeListener.h"
#include "core/xml/Definition.h"

// Listens to player changes for the play log: before each change it makes sure the global switch
// "betaLog" exists (false when missing), so the switch can be found and turned on in the store.
class PlayerTimeLogger : public Definition, public PlayerChangeListener {
public:
    explicit PlayerTimeLogger(const ObjectWeakPointer<XmlElement>& xe);
    ~PlayerTimeLogger() override;

    void BeforePlayerChange() override;
    void AfterPlayerChange() override {}
};
