#pragma once
#include "core/messages/MessageReceiver.h"

#include <string>

// Writes the store to its file at the moments that matter to a player (a level counted, a
// purchase or a sale, a cup, a tank or player change, options applied), so that a crash, a
// power cut or a kill loses at most what happened since. It listens as "Store" while it lives
// (the application keeps one for the whole run); scripts and screens may send it too:
//
//   <message receiver="Store" message="commit store"/>
//   SendMessage("post:Store", "commit store after the options")
//
// A commit is atomic (the file is replaced whole), and game time stands still while it runs.
// Commits wait for the end of the operation that asked (they are posted), and those asked in
// one operation write once. In screensaver mode nothing is written: the screensaver shows a tank
// in the player's place, and the exit puts the player's own back before the final save.
class StoreCommitReceiver : public MessageReceiver {
public:
    static const char* const kReceiverName;   // "Store"
    static const char* const kCommitMessage;  // "commit store"

    StoreCommitReceiver();

    // Posts a commit for the moment named ("after a purchase", for the log); nothing when no
    // receiver is there (a test of one screen, the tools).
    static void RequestCommit(const std::string& moment);

    // "commit store" or "commit store " + the moment: writes the store now, once per posted batch.
    void AcceptMessage(std::string message) override;

    int GetCommitCount() const { return _commitCount; }

private:
    int _commitCount = 0;
};
