// Every message the sample game's screens, templates and scripts send reaches a receiver on the
// screen it is sent on (or one that lives for the whole game) that accepts it, in both
// languages; and the check itself catches a misspelt receiver, message or script function.
#include "GameFolder.h"
#include "MessageRoutes.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace gamefolder;

namespace {

class ShippedRoutes : public testing::TestWithParam<const char*> {};

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

TEST_P(ShippedRoutes, EveryRouteReachesAReceiverThatAcceptsIt) {
    const RouteReport report = CheckMessageRoutes(DataDir(), GetParam());
    EXPECT_EQ(report.faults, std::vector<std::string>{}) << Lines(report.faults);
    // The walk found the game's routes at all.
    EXPECT_GT(report.toControls, 100u);
    EXPECT_GT(report.toScripts, 100u);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, ShippedRoutes, testing::Values("English", "German"));

// A small game: a menu screen with a button, a template it names, a timer, a script called
// with a receiver's name. Each case breaks one spelling and expects that route in the report.
TEST(MessageRoutes, AMisspeltRouteIsReported) {
    struct Case {
        const char* what;
        const char* from;
        const char* to;
        const char* reported;  // a piece of the fault's line
    };
    const Case cases[] = {
        {"a receiver", "receiver=\"Menu glass\"", "receiver=\"Menu glas\"",
            "\"Menu glas\" <- \"turn on\": no receiver"},
        {"a message", "value=\"turn on\"", "value=\"turn onn\"", "does not accept this message"},
        {"a script function", "lua:MenuOpened", "lua:MenuOpend", "no script defines the function MenuOpend"},
        {"a receiver in a template", "receiver=\"Note mover\"", "receiver=\"Note mower\"", "\"Note mower\""},
        {"a route a timer sends later", "Menu glass, turn off, 2", "Menu glass, turn of, 2", "(delayed)"},
        {"a script's message", "\"move to \" ..", "\"mvoe to \" ..",
            "\"Note mover\" <- \"mvoe to ...\": InOutMovingControl"},
        {"a receiver a script is handed", "value=\"Note mover\"", "value=\"Note movre\"", "(called from"},
        {"a receiver on another screen", "receiver=\"Menu glass\"", "receiver=\"Other glass\"",
            "\"Other glass\" <- \"turn on\": no receiver"},
    };
    const std::string screen = R"(<Screen>
	<ControlledZGlassControl><messageReceiver name="Menu glass"/></ControlledZGlassControl>
	<ButtonWithEffectControl><message receiver="Menu glass" value="turn on"/></ButtonWithEffectControl>
	<ButtonWithEffectControl><message receiver="lua:MenuSlide" value="Note mover"/></ButtonWithEffectControl>
	<CreationMessageDefinition><construction receiver="post:lua:MenuOpened" message="open"/></CreationMessageDefinition>
	<TimedMessageControl><messageReceiver name="Menu timer"/></TimedMessageControl>
	<ButtonWithEffectControl><message receiver="Menu timer" value="Menu glass, turn off, 2"/></ButtonWithEffectControl>
	<TemplateInstanceControl templateName="MenuNote"/>
</Screen>)";
    const std::string templates = R"(<Templates>
	<Template templateName="MenuNote"><InOutMovingControl><messageReceiver name="Note mover"/>
		<ButtonWithEffectControl><message receiver="Note mover" value="move to in"/></ButtonWithEffectControl>
	</InOutMovingControl></Template>
</Templates>)";
    const std::string other = R"(<Screen>
	<ControlledZGlassControl><messageReceiver name="Other glass"/></ControlledZGlassControl>
</Screen>)";
    const std::string script = "function MenuOpened(message)\nend\nfunction MenuSlide(mover)\n"
                               "\tSendMessage(mover, \"move to \" .. \"out\")\nend\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.Write("local/English/Texts.xml", "<Texts/>");
        dir.Write("screens/Menu.xml", screen);
        dir.Write("screens/Other.xml", other);
        dir.Write("templates/Menu.xml", templates);
        dir.Write("menu.lua", script);
        EXPECT_EQ(CheckMessageRoutes(dir.Path(), "English").faults, std::vector<std::string>{});

        // The break, in whichever file holds the spelling.
        for (const char* file : {"screens/Menu.xml", "templates/Menu.xml", "menu.lua"}) {
            std::string text = dir.Read(file);
            const size_t at = text.find(c.from);
            if (at == std::string::npos) continue;
            text.replace(at, std::string(c.from).size(), c.to);
            dir.Write(file, text);
            break;
        }
        const std::string faults = Lines(CheckMessageRoutes(dir.Path(), "English").faults);
        EXPECT_NE(faults.find(c.reported), std::string::npos) << faults;
    }
}
