/*
 * Tests group loading of reference-counted native textures. A texture's "groups" attribute adds it
 * to the shared static member map. UploadGroup and ReleaseGroup each add or remove one user on the
 * members the group holds, and a member is on the device only while its user count is above zero.
 * The tests check that counts never drift: repeated uploads, late joiners, releases without users
 * and members destroyed while loaded. Because that state is static, the fixture checks it is empty
 * after each test and clears it.
 */
#include "engine/textures/TextureTestSupport.h"

#include "engine/textures/GroupLoadingTexture.h"
#include "engine/textures/native/NativeTexture.h"
#include "engine/textures/ReferenceCountingTexture.h"

namespace {

using Counted = ReferenceCountingTexture<AsIsNativeTexture>;

class TextureGroupTest : public TextureTest {
protected:
    // Every texture of a test is destroyed before TearDown, so any member left means a texture did
    // not leave its groups. The maps are cleared anyway, so a failure does not carry into the next
    // test.
    void TearDown() override {
        EXPECT_TRUE(Texture::_groupMembers.empty()) << "every member left its groups";
        EXPECT_TRUE(Texture::_loadedGroups.empty());
        Texture::_loadedGroups.clear();
        Texture::_groupUsers.clear();
        TextureTest::TearDown();
    }

    // The picture is written once per test and shared by all its manual textures.
    ObjectSmartPointer<Texture> Manual(const std::string& groups) {
        if (_path.empty()) _path = Picture("a.png", 64, 32);
        return Create(Native(_path, "manual", {{"groups", groups}}));
    }

    // Expects the created texture to be a ReferenceCountingTexture over AsIsNativeTexture.
    static int Count(const ObjectSmartPointer<Texture>& texture) {
        return dynamic_cast<Counted*>(texture.operator->())->GetReferenceCount();
    }

    static bool Uploaded(const ObjectSmartPointer<Texture>& texture) {
        return dynamic_cast<NativeTexture*>(texture.operator->())->GetLoader()->IsUploaded();
    }

    static bool InGroup(const std::string& name, const ObjectSmartPointer<Texture>& texture) {
        auto members = Texture::_groupMembers.find(name);
        return members != Texture::_groupMembers.end() && members->second.count(texture.operator->()) == 1;
    }

    std::string _path;
};

// Uploads on the first user and unloads when the last one goes; copying a UsingPointer adds a user
// but no second device texture.
TEST_F(TextureGroupTest, ReferenceCountingTexturesLiveInVideoMemoryWhileUsed) {
    const std::string path = Picture("a.png", 64, 32);
    ObjectSmartPointer<Texture> texture = Create(Native(path, "refcount"));
    EXPECT_EQ(gpu->LiveTextureCount(), 0u) << "nothing decoded before the first user";
    {
        UsingPointer<Texture> first(texture);
        EXPECT_TRUE(Uploaded(texture));
        UsingPointer<Texture> second(first);
        EXPECT_EQ(Count(texture), 2);
        EXPECT_EQ(gpu->LiveTextureCount(), 1u);
    }
    EXPECT_EQ(Count(texture), 0);
    EXPECT_FALSE(Uploaded(texture));
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
}

// Names are split on ';': a trailing one adds nothing, while a leading or doubled one joins an
// empty name and is reported. Each case's texture is destroyed at the end of its iteration, so the
// map's size counts only the current case.
TEST_F(TextureGroupTest, TheGroupsAttributeNamesTheGroupsJoined) {
    struct Case {
        const char* groups;
        std::vector<std::string> joined;
        bool emptyNameReported;
    } cases[] = {
        {"menu;shop", {"menu", "shop"}, false},
        {"menu;", {"menu"}, false},
        {";menu", {"", "menu"}, true},
        {"menu;;shop", {"menu", "", "shop"}, true},
        {"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groups);
        CapturedReports reports;
        ObjectSmartPointer<Texture> texture = Manual(c.groups);
        EXPECT_EQ(Reported(reports, "startPos < semiPos"), c.emptyNameReported);
        EXPECT_EQ(Texture::_groupMembers.size(), c.joined.size());
        for (const std::string& name : c.joined) EXPECT_TRUE(InGroup(name, texture)) << name;
        EXPECT_EQ(gpu->LiveTextureCount(), 0u);
    }
}

// A texture in two loaded groups has a count of 2. Releasing one group leaves it uploaded, and a
// direct user keeps it uploaded past the other release.
TEST_F(TextureGroupTest, EachLoadedGroupIsOneUserOfItsMembers) {
    ObjectSmartPointer<Texture> both = Manual("menu;shop");
    ObjectSmartPointer<Texture> menuOnly = Manual("menu");
    Texture::UploadGroup("menu");
    Texture::UploadGroup("shop");
    EXPECT_EQ(Count(both), 2);
    EXPECT_EQ(Count(menuOnly), 1);
    Texture::ReleaseGroup("menu");
    EXPECT_TRUE(Uploaded(both));
    EXPECT_FALSE(Uploaded(menuOnly));
    {
        UsingPointer<Texture> user(both);
        Texture::ReleaseGroup("shop");
        EXPECT_TRUE(Uploaded(both)) << "a user still holds it";
    }
    EXPECT_FALSE(Uploaded(both));
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
}

// Neither report changes any count or marks any group loaded.
TEST_F(TextureGroupTest, GroupsThatAreNotThereOrNotLoadedAreReported) {
    ObjectSmartPointer<Texture> texture = Manual("menu");
    CapturedReports reports;
    Texture::UploadGroup("nobody");
    EXPECT_TRUE(Reported(reports, "_groupMembers.find(groupName) != _groupMembers.end()"));
    Texture::ReleaseGroup("menu");
    EXPECT_TRUE(Reported(reports, "_loadedGroups.find(groupName) != _loadedGroups.end()"));
    EXPECT_EQ(Count(texture), 0);
    EXPECT_TRUE(Texture::_loadedGroups.empty());
}

// A repeated upload used to add a second user to every member, which no release took back.
TEST_F(TextureGroupTest, UploadingALoadedGroupAgainChangesNothing) {
    ObjectSmartPointer<Texture> texture = Manual("menu");
    Texture::UploadGroup("menu");
    CapturedReports reports;
    Texture::UploadGroup("menu");
    // The second upload is refused, so the one release brings the count back to 0.
    EXPECT_TRUE(Reported(reports, "_loadedGroups.find(groupName) == _loadedGroups.end()"));
    EXPECT_EQ(Count(texture), 1);
    Texture::ReleaseGroup("menu");
    EXPECT_EQ(Count(texture), 0);
    EXPECT_FALSE(Uploaded(texture)) << "one release gives back everything the upload took";
}

// A member that joined after the upload used to lose a user it never had, and at a count below
// zero it never uploaded again.
TEST_F(TextureGroupTest, ReleasingAGroupReleasesExactlyWhatItsUploadTook) {
    // The late member joins the loaded group without getting a user, and the release takes none
    // from it: no report, and both counts end at 0. A later upload then counts it like any other
    // member.
    ObjectSmartPointer<Texture> early = Manual("menu");
    Texture::UploadGroup("menu");
    ObjectSmartPointer<Texture> late = Manual("menu");
    EXPECT_TRUE(InGroup("menu", late));
    EXPECT_FALSE(Uploaded(late)) << "joining a loaded group does not upload";
    CapturedReports reports;
    Texture::ReleaseGroup("menu");
    EXPECT_EQ(reports.Count(), 0u);
    EXPECT_EQ(Count(early), 0);
    EXPECT_EQ(Count(late), 0);
    {
        UsingPointer<Texture> user(late);
        EXPECT_TRUE(Uploaded(late));
    }
    Texture::UploadGroup("menu");
    EXPECT_EQ(Count(late), 1);
    Texture::ReleaseGroup("menu");
    EXPECT_EQ(Count(late), 0);
    EXPECT_EQ(gpu->LiveTextureCount(), 0u);
}

// The release is reported and the count is held at 0 rather than going negative, so the next user
// still sees the first-user transition.
TEST_F(TextureGroupTest, AReleaseWithoutAUserKeepsTheCountAtZero) {
    ObjectSmartPointer<Texture> texture = Manual("");
    CapturedReports reports;
    texture->Release();
    EXPECT_TRUE(Reported(reports, "_referenceCount > 0"));
    EXPECT_EQ(Count(texture), 0);
    UsingPointer<Texture> user(texture);
    EXPECT_TRUE(Uploaded(texture)) << "the next user still uploads";
}

// Destroying a member that still has the group's user is reported, and its device texture is freed
// all the same. The later release skips it, leaving no loaded textures.
TEST_F(TextureGroupTest, AMemberDestroyedWhileItsGroupIsLoadedLeavesTheGroupBehind) {
    ObjectSmartPointer<Texture> stays = Manual("menu");
    ObjectSmartPointer<Texture> goes = Manual("menu");
    Texture::UploadGroup("menu");
    {
        CapturedReports reports;
        goes = ObjectSmartPointer<Texture>();
        EXPECT_TRUE(Reported(reports, "_referenceCount == 0"));
    }
    EXPECT_EQ(gpu->LiveTextureCount(), 1u) << "the destroyed member gave its device texture back";
    CapturedReports reports;
    Texture::ReleaseGroup("menu");
    EXPECT_EQ(reports.Count(), 0u) << "the release does not reach the destroyed member";
    EXPECT_FALSE(Uploaded(stays));
    EXPECT_EQ(NativeTextureLoader::GetCurrentLoaded(), 0);
}

}  // namespace
