// The store reaches its file at the moments that matter, not only at a clean exit: a commit asked
// for is on disk once the operation that asked ends, whatever happens to the process afterwards.
#include "core/messages/MessageServer.h"
#include "core/storage/StoreCommitReceiver.h"
#include "core/storage/StorageTestSupport.h"

#include <gtest/gtest.h>

namespace PS = PermanentStorage;

namespace {

const char* const kAnn =
    "<Storage><Globals/><Player name=\"Ann\"><Variable name=\"Money\" type=\"int\" value=\"10\"/></Player>"
    "<ActivePlayer name=\"Ann\"/></Storage>";

bool FileHasMoney(const std::string& text, int money) {
    return text.find("name=\"Money\" type=\"int\" value=\"" + std::to_string(money) + "\"") != std::string::npos;
}

TEST_F(StorageTest, ACommitAskedForReachesTheFileWhenTheOperationEndsAndOnlyOnce) {
    LoadFrom(kAnn);
    ObjectSmartPointer<StoreCommitReceiver> commits(new StoreCommitReceiver());
    PS::SetLocalInt("Money", 40);
    StoreCommitReceiver::RequestCommit("after a purchase");
    PS::SetLocalInt("Money", 45);
    StoreCommitReceiver::RequestCommit("after a sale");
    // Still the operation that asked: nothing is written in the middle of it.
    EXPECT_TRUE(FileHasMoney(FileText("Storage.xml"), 10));
    MessageServer::DeliverPostedMessages();
    EXPECT_TRUE(FileHasMoney(FileText("Storage.xml"), 45));
    EXPECT_EQ(commits->GetCommitCount(), 1);

    // A script or a screen may send it by name as well.
    PS::SetLocalInt("Money", 50);
    SendMessage(StoreCommitReceiver::kReceiverName, StoreCommitReceiver::kCommitMessage);
    EXPECT_TRUE(FileHasMoney(FileText("Storage.xml"), 50));

    // A player change asks for one by itself.
    PS::CreatePlayer("Bob");
    MessageServer::DeliverPostedMessages();
    EXPECT_NE(FileText("Storage.xml").find("<ActivePlayer name=\"Bob\"/>"), std::string::npos);
    EXPECT_EQ(commits->GetCommitCount(), 3);
}

TEST_F(StorageTest, NoCommitInScreensaverModeOrWithoutTheReceiver) {
    LoadFrom(kAnn);
    PS::SetLocalInt("Money", 40);
    StoreCommitReceiver::RequestCommit("after a purchase");  // nobody listens: nothing is posted
    MessageServer::DeliverPostedMessages();
    EXPECT_TRUE(FileHasMoney(FileText("Storage.xml"), 10));

    ObjectSmartPointer<StoreCommitReceiver> commits(new StoreCommitReceiver());
    // The screensaver shows a tank in the player's place: that must never be saved as theirs.
    PS::SetGlobalBool("temp:ScreensaverMode", true);
    StoreCommitReceiver::RequestCommit("after a tank change");
    MessageServer::DeliverPostedMessages();
    EXPECT_TRUE(FileHasMoney(FileText("Storage.xml"), 10));
    EXPECT_EQ(commits->GetCommitCount(), 0);
}

}  // namespace
