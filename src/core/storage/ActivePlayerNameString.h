#pragma once
#include "core/storage/PlayerChangeListener.h"
#include "core/storage/ReadVariable.h"

#include <string>

// The active player's name as a read-only text variable (rich text shows it through the
// reference "#active-player-name#"). The name is cached and read again only after a change of
// player; it reports a change only when the name then differs from the cached one, so a commit
// (which brackets itself like a change) costs one comparison.
class ActivePlayerNameString : public ReadVariable<std::string>, public PlayerChangeListener {
public:
    ActivePlayerNameString();
    ~ActivePlayerNameString() override;

    std::string GetValue() override;
    bool IsChanged() override;

    void BeforePlayerChange() override;
    void AfterPlayerChange() override;

private:
    std::string _name;
    bool _isNameValid = false;
    bool _isInPlayerChange = false;
    bool _wasRead = false;
};
