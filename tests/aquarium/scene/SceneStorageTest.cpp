// A tank's storage: each player's tank in the variable "<tank> Aquarium bottom", written before a
// change of player and when the screen goes, read when the scene is built and after the change;
// the fixed layout of a scene that stores nothing; the shop's state; stored elements that make
// no client.
#include "aquarium/scene/TankSceneTest.h"

#include "core/storage/PermanentStorage.h"
#include "core/xml/model/XmlElement.h"
#include "engine/render/RenderDevice.h"
#include "gui/support/ElementText.h"

#include <fstream>

namespace {

using Lines = std::vector<std::string>;

class SceneStorageTest : public TankSceneTest {
protected:
    Lines ClientNames() {
        Lines names;
        for (const ZOrderControl::ClientPointer& client : SceneControl().GetClients())
            names.push_back(static_cast<StubClientControl*>(client.operator->())->GetName());
        return names;
    }
    // The names of the stored tank's children, in order.
    static Lines StoredNames(const std::string& tank) {
        Lines names;
        const ObjectWeakPointer<XmlElement> root = PermanentStorage::GetLocalXml(tank + " Aquarium bottom");
        if (root == NULL) return names;
        for (ObjectWeakPointer<XmlElement> child = root->GetFirstChildElement(); child != NULL;
             child = child->GetNextElement()) {
            names.push_back(child->GetName());
            if (child->HasAttribute("name")) names.back() += " " + ElementReader(child).GetString("name");
        }
        return names;
    }
};

TEST_F(SceneStorageTest, ASavedTankLoadsWithTheSameClientsInOrderAndTheSameShopState) {
    StoreTank("1", State("<StubClientControl name='A' key='0.25'/><StubClientControl name='P' kind='WaterPlant' "
                         "key='0.5'/><StubClientControl name='B' key='0.75'/><shopState><item id='7'/></shopState>"));
    OpenScene(Scene());
    EXPECT_EQ(ClientNames(), (Lines{"A", "P", "B"}));
    StubClientControl::Find("B")->key = 0.125f;
    LeaveScreen();
    EXPECT_EQ(
        StoredNames("1"), (Lines{"StubClientControl A", "StubClientControl P", "StubClientControl B", "shopState"}));
    OpenScene(Scene());
    ZOrderControl& scene = SceneControl();
    EXPECT_EQ(ClientNames(), (Lines{"A", "P", "B"}));
    EXPECT_EQ(StubClientControl::Find("B")->key, 0.125f);
    EXPECT_EQ(ElementText(scene.GetShopState()), "shopState[item(id=7)]");
    EXPECT_EQ(scene.GetClientCount(), 2);
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SceneStorageTest, ANewPlayersTankIsMadeEmpty) {
    OpenScene(Scene());
    EXPECT_TRUE(SceneControl().GetClients().empty());
    EXPECT_EQ(StoredTank("1"), "ZOrderControlState");
    EXPECT_EQ(ElementText(SceneControl().GetShopState()), "<none>");
}

TEST_F(SceneStorageTest, AChangeOfPlayerStoresOnePlayersTankAndShowsTheOthers) {
    PermanentStorage::CreatePlayer("Other");
    PermanentStorage::SetActivePlayer("Other");
    StoreTank("1", State("<StubClientControl name='O'/>"));
    PermanentStorage::SetActivePlayer("Tester");
    StoreTank("1", State("<StubClientControl name='A'/><StubClientControl name='B'/>"));
    OpenScene(Scene());
    SceneControl().RemoveClient(SceneControl().GetClients().front().operator->());
    PermanentStorage::SetActivePlayer("Other");
    EXPECT_EQ(ClientNames(), (Lines{"O"}));
    PermanentStorage::SetActivePlayer("Tester");
    EXPECT_EQ(StoredNames("1"), (Lines{"StubClientControl B"}));
    EXPECT_EQ(ClientNames(), (Lines{"B"}));
}

TEST_F(SceneStorageTest, LeavingTheScreenStoresTheTankOfItsOwnTank) {
    SetCurrentTank("2");
    StoreTank("2", State("<StubClientControl name='A'/><StubClientControl name='B'/>"));
    OpenScene(Scene());
    EXPECT_EQ(SceneControl().GetStateVariableName(), "2 Aquarium bottom");
    SceneControl().RemoveClient(SceneControl().GetClients().front().operator->());
    SetCurrentTank("3");  // as a tank button does before the screen opens again
    LeaveScreen();
    EXPECT_EQ(StoredNames("2"), (Lines{"StubClientControl B"}));
    EXPECT_EQ(StoredTank("3"), "");
}

TEST_F(SceneStorageTest, ASceneWithoutStorageRebuildsItsLayoutAtEveryLoadAndStoresNothing) {
    OpenScene(Scene("useStorage='false'",
        "<defaultLayout><StubClientControl name='D'/><StubClientControl name='E'/><shopState open='1'/>"
        "</defaultLayout>"));
    ZOrderControl& scene = SceneControl();
    EXPECT_EQ(ClientNames(), (Lines{"D", "E"}));
    EXPECT_EQ(ElementText(scene.GetShopState()), "shopState(open=1)");
    scene.RemoveClient(scene.GetClients().front().operator->());
    scene.Save();
    scene.Load();
    EXPECT_EQ(ClientNames(), (Lines{"D", "E"}));
    LeaveScreen();
    EXPECT_FALSE(PermanentStorage::IsLocalNameDefined("1 Aquarium bottom"));
    EXPECT_TRUE(reports.Texts().empty()) << reports.Texts().front();
}

TEST_F(SceneStorageTest, OnlyElementsNamedControlBecomeClientsAndTheShopStateIsUsedWhereverItStands) {
    StoreTank("1", State("<StubClientControl name='A'/><note/><shopState open='1'/><StubClientControl name='B'/>"));
    OpenScene(Scene());
    EXPECT_EQ(ClientNames(), (Lines{"A", "B"}));
    EXPECT_EQ(ElementText(SceneControl().GetShopState()), "shopState(open=1)");
    ASSERT_EQ(reports.Texts().size(), 1u);
    EXPECT_NE(reports.Texts()[0].find("ss->GetNextElement() == NULL"), std::string::npos) << reports.Texts()[0];
    SceneControl().Save();
    EXPECT_EQ(StoredNames("1"), (Lines{"StubClientControl A", "StubClientControl B", "shopState"}));
}

// An element that is no tank client's kind (an unknown name, a control of another layer, one whose
// class is not built yet) is not built at all: reported once, left out, and written back in its
// place, so the player loses nothing. A save's control would otherwise run its creation message
// to any receiver at every start.
TEST_F(SceneStorageTest, AStoredElementThatMakesNoClientIsNeitherBuiltNorLostButKeptInItsPlace) {
    ProbeReceiver& probe = Receiver("probe");
    for (const std::string name : {"FooControl", "ShopControl", "FixedChildrenListControl"}) {
        SCOPED_TRACE(name);
        reports.Clear();
        StoreTank("1", State("<StubClientControl name='A'/><" + name +
                             " name='kept'><construction receiver='probe' message='built'/><state x='3'/></" + name +
                             "><StubClientControl name='B'/>"));
        OpenScene(Scene());
        EXPECT_EQ(ClientNames(), (Lines{"A", "B"}));
        EXPECT_EQ(SceneControl().GetClientCount(), 2);
        ASSERT_FALSE(reports.Texts().empty());
        ASSERT_EQ(reports.Count(), 1u);
        EXPECT_TRUE(reports.Contains("Error: Not a tank client: " + name + "\n")) << reports.Texts().back();
        TankPlay(0.1f);
        LeaveScreen();
        EXPECT_EQ(probe.received, Lines{});
        EXPECT_EQ(StoredNames("1"), (Lines{"StubClientControl A", name + " kept", "StubClientControl B"}));
        EXPECT_NE(StoredTank("1").find(name + "(name=kept)[construction(receiver=probe,message=built),state(x=3)]"),
            std::string::npos)
            << StoredTank("1");
    }
    // Several in one tank make one report.
    reports.Clear();
    StoreTank("1", State("<FooControl/><StubClientControl name='A'/><BarControl/>"));
    OpenScene(Scene());
    ASSERT_EQ(reports.Count(), 1u);
    EXPECT_TRUE(reports.Contains("Error: Not a tank client: FooControl, BarControl\n"));
    reports.Clear();
}

// A damaged tank read from the player's Storage.xml is reported against that file, the player and
// the variable, where the player could look for it; the elements are copies the store made, and
// without a note they would be reported as trees the code made.
TEST_F(SceneStorageTest, ABrokenStoredTankIsReportedAgainstTheStorageFilePlayerAndVariable) {
    const std::string tank = State("<StubClientControl name='A' key='abc'/><FooControl name='x'/>");
    PermanentStorage::Save();  // and unloaded, as at the game's end
    std::ofstream(PermanentStorage::GetStorageFilePath(), std::ios::binary)
        << "<Storage><Globals/><Player name=\"Tester\"><Variable name=\"1 Aquarium bottom\" type=\"xml\">" << tank
        << "</Variable></Player><ActivePlayer name=\"Tester\"/></Storage>";
    PermanentStorage::Load();
    ClearReports();
    OpenScene(Scene());
    EXPECT_EQ(ClientNames(), (Lines{"A"}));
    EXPECT_TRUE(reports.Contains("Not a tank client: FooControl"));
    const std::string where = "In " + PermanentStorage::GetStorageFilePath() +
                              ", player \"Tester\", variable \"1 Aquarium bottom\", element ";
    EXPECT_EQ(lines.Texts(), (Lines{where + "ZOrderControlState/StubClientControl, attribute \"key\" = \"abc\"",
                                 where + "ZOrderControlState/FooControl, no tank client is made of this element; it is "
                                         "kept as it was stored"}));
}

TEST_F(SceneStorageTest, ALoadSetsTheFogColourAndTheMoveModeIsOffOnceBuilt) {
    PermanentStorage::SetLocalBool("Move mode", true);
    OpenScene(Scene());
    EXPECT_FALSE(PermanentStorage::GetLocalBool("Move mode"));
    EXPECT_EQ(Render::device.GetFogColor(), Color(0x10, 0x20, 0x30, 255));
    SetCurrentTank("2");
    PermanentStorage::Commit();  // stores and reloads every listener
    EXPECT_EQ(SceneControl().GetStateVariableName(), "2 Aquarium bottom");
    EXPECT_EQ(Render::device.GetFogColor(), Color(0x40, 0x50, 0x60, 255));
}

}  // namespace
