/*
 * Decides while it is built whether a tip is due, picks one and cuts its text into lines, then
 * shows it after a countdown. When IsDue holds, the constructor reads the pause, position and
 * width, and PrepareTip takes a special tip from ChooseSpecialTip or else the entry of the file's
 * "Order" list after the stored "Current Tip". Update counts the pause down ("Pause" stops it,
 * "Continue" resumes it) and calls ShowTip once. ShowTip builds the window from "ShopTipsTemplate"
 * with the lines as text, sends the building commands to the screen and stores the tip id. The
 * varShowNext flag is cleared on every construction, so another tip waits until it is set again.
 */
#include "progression/characters/ShowTipsControl.h"

#include "aquarium/comfort/TankVariableName.h"
#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Float.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/ReadCoordinate.h"
#include "core/xml/XmlUtil.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/CoordinateRange.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/render/RenderDevice.h"
#include "engine/resources/Locale.h"
#include "engine/sound/SoundSystemImpl.h"
#include "engine/window/ComingChanges.h"
#include "gui/templates/TemplateLib.h"
#include "gui/text/TextCuter.h"

namespace PS = PermanentStorage;

namespace {

// The font the tip is cut into lines with; the height of each line is taken from the window's own
// font in ShowTip.
const char* const TIP_FONT = "white_text_14";
const char* const SCREEN = "ShopTipsScreen";

// True only for a stored int equal to 1; an undefined name or any other value gives false.
bool IsIntOne(const std::string& name) { return PS::IsLocalNameDefined(name) && PS::GetLocalInt(name) == 1; }

// An element read from a text the program made; null (reported by the reader) when it is broken.
ObjectSmartPointer<XmlElement> ParseElement(const std::string& text) {
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(text.data(), text.data() + text.size()));
    const ObjectWeakPointer<XmlElement> root = document->GetRoot();
    // Text that gives no root yields an empty pointer; otherwise a new XmlElement made from the
    // root is returned.
    if (root == NULL) return ObjectSmartPointer<XmlElement>();
    return ObjectSmartPointer<XmlElement>(new XmlElement(root.operator->()));
}

// Escapes markup characters with XmlUtil, so a tip line can sit inside a "<line>" element.
std::string Escaped(const std::string& text) {
    std::string out;
    XmlUtil::AppendEscaped(out, text.data(), text.size(), XmlUtil::Escaping::Markup);
    return out;
}

}  // namespace

ShowTipsControl::ShowTipsControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    Locale::SubstituteLocale(xe);
    const ElementReader reader(xe);
    const std::string fileName = ReadGameFilePath(reader.GetChild("messagesFile"), "name");
    const ElementReader options = reader.GetChild("options");
    const std::string varShowTips = options.GetString("varShowTips");
    const std::string varShowNext = options.GetString("varShowNext");
    // Optional, so it is read even when no tip is due; the position, pause and width are read only
    // for a due tip.
    _visibleTime = options.GetFloatOrDef("visibleTime", 0.0f);
    // The id of the last ordinary tip shown, "" before the first; PrepareTip goes on from it.
    _currentTip = PS::GetLocalStringOrDef("Current Tip", "");
    if (IsDue(varShowTips, varShowNext)) {
        _countdown = options.GetFloat("pauseBeforeShow");
        _x = ReadCoordinate(options, "x");
        _y = ReadCoordinate(options, "y");
        // The tip is cut into lines of this width: one of no pixels has no line to hold a word.
        _textWidth = options.GetIntInRange("textWidth", 1, MAX_SIZE);
        PrepareTip(fileName);
    } else {
        // A zero countdown keeps Update idle for the life of the control.
        _countdown = 0.0f;
    }
    PS::SetLocalBool(varShowNext, false);
}

ShowTipsControl::~ShowTipsControl() = default;

bool ShowTipsControl::IsDue(const std::string& varShowTips, const std::string& varShowNext) {
    // All four must hold: tips allowed (default true), not in the tutorial, a level above 2
    // (undefined counts as 0), and varShowNext set (default false).
    return PS::GetLocalBoolOrDef(varShowTips, true) && !PlayerProgress::InTutorial().GetIfDefined(false) &&
           PlayerProgress::LevelNumber().GetIfDefined(0) > 2 && PS::GetLocalBoolOrDef(varShowNext, false);
}

void ShowTipsControl::PrepareTip(const std::string& fileName) {
    const ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(fileName));
    const ObjectWeakPointer<XmlElement> root = document->GetRoot();
    const ElementReader tips(root != NULL && !root->PeekName().empty() ? root.operator->() : nullptr);
    // A special tip comes first and leaves _currentTip as loaded, so the ordinary list is not
    // advanced. "SpecialTips" is set to "none" even when the file lacks that tip; _tipLines then
    // stays empty and ShowTip shows nothing.
    const std::string special = ChooseSpecialTip();
    if (!special.empty()) {
        const ElementReader tip = tips.GetChild("Special").GetChild(special);
        if (tip) TextCuter::CutText(_textWidth, TIP_FONT, tip.GetElement()->GetText(), _tipLines);
        PS::SetLocalString("SpecialTips", "none");
        return;
    }
    // next is one past the last entry with the current name. With entries a, b, c: current "b"
    // gives 2, so "c"; current "c" gives 3 and nothing is shown, silently; current "x" also gives
    // 3 but is reported. An empty current starts at 0.
    const std::vector<ElementReader> order = tips.GetChild("Order").GetChildren();
    size_t next = 0;
    if (!_currentTip.empty()) {
        next = order.size();
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].GetName() == _currentTip) next = i + 1;
        // A list edited since the player's last tip: that tip is gone, and so is the place in
        // the list; no ordinary tip is shown rather than the list's first again.
        if (next == order.size() && (order.empty() || order.back().GetName() != _currentTip))
            REPORT_ERROR("The tips file has no tip '" + _currentTip + "' (\"Current Tip\")");
    }
    if (next >= order.size()) {
        // A zero countdown keeps Update idle, so no window appears.
        _countdown = 0.0f;
        return;
    }
    _currentTip = order[next].GetName();
    TextCuter::CutText(_textWidth, TIP_FONT, order[next].GetElement()->GetText(), _tipLines);
}

std::string ShowTipsControl::ChooseSpecialTip() {
    const std::string tank = TankVariableName::CurrentTank();
    const float fish = PlayerProgress::FishIndicatorValue(tank).Get();
    const float beauty = PlayerProgress::BeautyIndicatorValue(tank).Get();
    const float comfort = PlayerProgress::ComfortIndicatorValue(tank).Get();
    const float now = PlayerProgress::PlayerInGameTime().GetIfDefined(0.0f);
    // With no stored time the default is now, so the difference is 0 and indicator tips wait;
    // nothing is stored until the period has passed.
    const int last = PlayerProgress::SpamTime().GetIfDefined(int(now));
    // Example: now 1000 and last 300 gives 700 > 600, so SpamTime becomes 1000. With fish 10,
    // beauty 30 and comfort 40, 10 < 15 and 10 < 20 give "fish". When no indicator lags, "" is
    // returned without trying the one-time tips below.
    if (now - float(last) > SPAM_PERIOD) {
        PlayerProgress::SpamTime().Set(int(now));
        if (fish < beauty / 2 && fish < comfort / 2) return "fish";
        if (beauty < comfort / 2 && beauty < fish / 2) return "beauty";
        if (comfort < fish / 2 && comfort < beauty / 2) return "comfort";
        return "";
    }
    // One-time tips, tried in this order; each sets its own marker, so it is returned once only.
    const std::string firstCup = PlayerProgress::Cup("1").Get();
    const std::string secondCup = PlayerProgress::Cup("2").Get();
    if (firstCup == "Bronze" && !PS::IsLocalNameDefined("tipFirstCup")) {
        PS::SetLocalBool("tipFirstCup", true);
        return "firstCup";
    }
    // Due only while the stored value is exactly 1; setting it to 2 keeps it from being chosen
    // again.
    if (IsIntOne("firstLigthning")) {
        PS::SetLocalInt("firstLigthning", 2);
        return "firstLigthning";
    }
    if (PlayerProgress::LevelsLost().GetIfDefined(0) == 1 && !PS::IsLocalNameDefined("tipFirstLosing")) {
        PS::SetLocalBool("tipFirstLosing", true);
        return "firstLosing";
    }
    if (firstCup == "Silver" && secondCup == "None" && !PS::IsLocalNameDefined("tipTwoCup")) {
        PS::SetLocalBool("tipTwoCup", true);
        return "twoCup";
    }
    return "";
}

void ShowTipsControl::AcceptMessage(std::string message) {
    // These only switch _paused; the countdown keeps its value meanwhile.
    if (message == "Pause") {
        _paused = true;
    } else if (message == "Continue") {
        _paused = false;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void ShowTipsControl::Update(float dt) {
    if (_paused || _countdown <= 0.0f) return;
    _countdown -= dt;
    // The remaining time is announced every frame while the countdown runs.
    ComingChanges::Announce(_countdown);
    // Reaching 0 exactly counts: a pause that frames of an exact length use up would otherwise
    // leave the countdown at 0 with the tip never shown.
    if (_countdown <= 0.0f) {
        // The negative value makes every later Update return at once, so ShowTip runs a single
        // time.
        _countdown = -1.0f;
        ShowTip();
    }
}

void ShowTipsControl::ShowTip() {
    if (_tipLines.empty()) return;  // a tip without text has no window height
    const ObjectSmartPointer<XmlElement> window = TemplateLib::CopyTemplate("ShopTipsTemplate", true);
    // The font name comes from the template's nested text control and only sets the line height
    // used below.
    const std::string font = ElementReader(window.operator->())
                                 .GetChild("children")
                                 .GetChild("StaticTextControl")
                                 .GetChild("div")
                                 .GetString("fontName");
    const int lines = int(_tipLines.size());
    // Height of the lines after the first: a font height of 18 with 3 lines gives round(18 × 2) =
    // 36, and a single line gives 0.
    const int textHeight = Math::round(float(Render::device.GetFontHeight(font)) * float(lines - 1));
    // The tip is text from a data file: escaped, so "&" or "<" in it show as written.
    std::string text = "<div>";
    for (const std::string& line : _tipLines) text += "<line>" + Escaped(line) + "</line>";
    text += "</div>";
    const ObjectSmartPointer<XmlElement> textElement = ParseElement(text);
    // If the text does not parse, the text template is neither added nor removed later; the window
    // still gets its changes.
    if (textElement != NULL) TemplateLib::AddTemplate("leo-template-text", textElement);
    // Points the window's "_text_" element at the "leo-template-text" resource and sets the text
    // position from textHeight.
    const ObjectSmartPointer<XmlElement> changes =
        ParseElement("<?xml version=\"1.0\" encoding=\"windows-1251\"?><changes textX=\"123\" textY=\"" +
                     Int::ToString(textHeight + 85) +
                     "\"><defineElement template=\"_text_\"><div resourceName=\"leo-template-text\"/>"
                     "</defineElement></changes>");
    if (changes != NULL) TemplateLib::ApplyChanges(ObjectWeakPointer<XmlElement>(changes), window);
    TemplateLib::AddTemplate("leo-template", window);
    // Sent in order: the template first, then the placeholder values, then "create top instance",
    // so the values are defined before the instance is made. textHeight 36 gives a height of 159
    // and a welcomeHeight of 149.
    for (const std::string& message :
        {std::string("template leo-template"), "defineText [height] " + Int::ToString(textHeight + 123),
            "defineText [welcomeHeight] " + Int::ToString(textHeight + 113), "defineText [x] " + Int::ToString(_x),
            "defineText [y] " + Int::ToString(_y), "defineText [visibleTime] " + Float::ToStringExact(_visibleTime),
            std::string("defineText [parent] ShopTipsScreen"), std::string("create top instance")})
        SendMessage(SCREEN, message);
    SendMessage("ShopTips", "show");
    Sound::soundSystem.PlaySample("tip_show");
    // Both templates are removed once all commands have gone out.
    TemplateLib::RemoveTemplate("leo-template");
    if (textElement != NULL) TemplateLib::RemoveTemplate("leo-template-text");
    // After a special tip this stores the unchanged last ordinary id, so the ordinary order stays
    // where it was.
    PS::SetLocalString("Current Tip", _currentTip);
}
