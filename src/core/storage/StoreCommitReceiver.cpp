/*
 * Gathers commit requests into one posted message. When that message arrives, it writes the store,
 * unless the store is not loaded or the screensaver flag is set.
 */
#include "core/storage/StoreCommitReceiver.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"

const char* const StoreCommitReceiver::kReceiverName = "Store";
const char* const StoreCommitReceiver::kCommitMessage = "commit store";

namespace {

// Requests made since the last commit: the first one posts, the rest ride along with it.
bool isCommitPosted = false;

// Set by the start-up for the whole run.
const char* const kScreensaverMode = "temp:ScreensaverMode";

}  // namespace

// Cleared here so that a new receiver can post, even if an earlier one left the flag set.
StoreCommitReceiver::StoreCommitReceiver() : MessageReceiver(std::string(kReceiverName)) { isCommitPosted = false; }

void StoreCommitReceiver::RequestCommit(const std::string& moment) {
    if (isCommitPosted || !IsReceiver(kReceiverName)) return;
    isCommitPosted = true;
    SendMessage(std::string("post:") + kReceiverName, std::string(kCommitMessage) + " " + moment);
}

void StoreCommitReceiver::AcceptMessage(std::string message) {
    if (message != kCommitMessage &&
        message.compare(0, std::string(kCommitMessage).size() + 1, std::string(kCommitMessage) + " ") != 0) {
        MessageReceiver::AcceptMessage(message);
        return;
    }
    // Cleared before any early return, so requests made after this message post a new commit even
    // when this one writes nothing.
    isCommitPosted = false;
    if (!PermanentStorage::IsLoaded()) return;
    if (PermanentStorage::IsGlobalNameDefined(kScreensaverMode) && PermanentStorage::GetGlobalBool(kScreensaverMode))
        return;
    if (PermanentStorage::CommitProgress()) ++_commitCount;
}
