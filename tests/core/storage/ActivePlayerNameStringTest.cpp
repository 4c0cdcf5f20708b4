// The active player's name as a text variable: read once, read again after a change of player,
// and reported changed only when the name differs (a commit brackets itself like a change).
#include "core/storage/ActivePlayerNameString.h"

#include "StorageTestSupport.h"

namespace {

const char* kTwoPlayersStore =
    "<Storage><Globals/><Player name=\"Ann\"/><Player name=\"Bob\"/><ActivePlayer name=\"Ann\"/></Storage>";

}  // namespace

TEST_F(StorageTest, TheActivePlayersNameFollowsAChangeOfPlayer) {
    LoadFrom(kTwoPlayersStore);
    ObjectSmartPointer<ActivePlayerNameString> name(new ActivePlayerNameString());
    EXPECT_TRUE(name->IsChanged()) << "changed before the first read";
    EXPECT_EQ(name->GetValue(), "Ann");
    EXPECT_FALSE(name->IsChanged());
    PermanentStorage::Commit();
    EXPECT_FALSE(name->IsChanged()) << "a commit leaves the same name";
    EXPECT_FALSE(name->IsChanged());
    PermanentStorage::SetActivePlayer("Bob");
    EXPECT_TRUE(name->IsChanged());
    EXPECT_TRUE(name->IsChanged()) << "until it is read";
    EXPECT_EQ(name->GetValue(), "Bob");
    EXPECT_FALSE(name->IsChanged());
    PermanentStorage::SetActivePlayer("Ann");
    PermanentStorage::SetActivePlayer("Bob");
    EXPECT_FALSE(name->IsChanged()) << "back to the name it showed";
    name = ObjectSmartPointer<ActivePlayerNameString>();
}
