/*
 * Fills one file-scope LayerNames with the progression layer's element names, each paired with the
 * factory function that builds that class, and hooks the shop on the screen up as the fish's wish
 * source and as the shop listener. Controls go in through RegisterControl with
 * ControlFactory::Create, and the definition through RegisterDefinition with CreateDefinitionOf.
 * ProgressionElementNames reads the same object back, so what it lists depends on
 * RegisterProgressionControls having run first.
 */
#include "progression/ProgressionRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/factory/LayerNames.h"
#include "progression/choose/ChooseControl.h"
#include "progression/choose/ReplaceTextByCurTankControl.h"
#include "progression/bars/GamePanelControl.h"
#include "progression/bars/ProgressBarControl.h"
#include "progression/characters/PersDialogControl.h"
#include "progression/characters/ShowTipsControl.h"
#include "progression/characters/TutorialControl.h"
#include "progression/credits/CreditsControl.h"
#include "progression/credits/ScreensaverClockControl.h"
#include "progression/cups/CupAnimationControl.h"
#include "progression/cups/CupRenderControl.h"
#include "progression/cups/TankIndicatorPercentControl.h"
#include "progression/head/HeadControl.h"
#include "progression/logo/GameLogoControl.h"
#include "progression/money/IfMoneyControl.h"
#include "progression/money/MoneyControl.h"
#include "progression/money/MoneyEffectControl.h"
#include "progression/money/StretchPanelControl.h"
#include "progression/players/PlayerTimeLogger.h"
#include "progression/players/PlayersDispatcherControl.h"
#include "progression/shop/ShopControl.h"
#include "progression/shop/ShopOnScreen.h"
#include "progression/startup/OptionsDispatcherControl.h"
#include "progression/startup/SplashesControl.h"
#include "progression/startup/StartupProgressControl.h"

namespace {

// Both functions below work on this one object; it lives for the whole program, so the reference
// ProgressionElementNames returns stays valid after the call.
LayerNames names;

}  // namespace

// Meant for a single call: a second call hands the same names to LayerNames again.
void RegisterProgressionControls() {
    // Each string and its template argument are paired by hand, so renaming a class means changing
    // both; the string is the name the game's data uses.
    names.RegisterControl("SplashesControl", ControlFactory::Create<SplashesControl>);
    names.RegisterControl("StartupProgressControl", ControlFactory::Create<StartupProgressControl>);
    names.RegisterControl("OptionsDispatcherControl", ControlFactory::Create<OptionsDispatcherControl>);
    names.RegisterControl("PlayersDispatcherControl", ControlFactory::Create<PlayersDispatcherControl>);
    names.RegisterControl("CreditsControl", ControlFactory::Create<CreditsControl>);
    names.RegisterControl("ScreensaverClockControl", ControlFactory::Create<ScreensaverClockControl>);
    names.RegisterControl("GameLogoControl", ControlFactory::Create<GameLogoControl>);
    names.RegisterControl("HeadControl", ControlFactory::Create<HeadControl>);
    names.RegisterControl("MoneyEffectControl", ControlFactory::Create<MoneyEffectControl>);
    names.RegisterControl("ShopControl", ControlFactory::Create<ShopControl>);
    names.RegisterControl("MoneyControl", ControlFactory::Create<MoneyControl>);
    names.RegisterControl("StretchPanelControl", ControlFactory::Create<StretchPanelControl>);
    names.RegisterControl("IfMoneyControl", ControlFactory::Create<IfMoneyControl>);
    names.RegisterControl("ChooseControl", ControlFactory::Create<ChooseControl>);
    names.RegisterControl("ReplaceTextByCurTankControl", ControlFactory::Create<ReplaceTextByCurTankControl>);
    names.RegisterControl("ProgressBarControl", ControlFactory::Create<ProgressBarControl>);
    names.RegisterControl("GamePanelControl", ControlFactory::Create<GamePanelControl>);
    names.RegisterControl("CupRenderControl", ControlFactory::Create<CupRenderControl>);
    names.RegisterControl("TankIndicatorPercentControl", ControlFactory::Create<TankIndicatorPercentControl>);
    names.RegisterControl("CupAnimationControl", ControlFactory::Create<CupAnimationControl>);
    names.RegisterControl("PersDialogControl", ControlFactory::Create<PersDialogControl>);
    names.RegisterControl("TutorialControl", ControlFactory::Create<TutorialControl>);
    names.RegisterControl("ShowTipsControl", ControlFactory::Create<ShowTipsControl>);
    // A definition rather than a control, built through CreateDefinitionOf, yet its name goes into
    // the same LayerNames as the controls.
    names.RegisterDefinition("PlayerTimeLogger", ControlFactory::CreateDefinitionOf<PlayerTimeLogger>);
    // The fish of the tank ask the shop on the screen what to wish for, and the tank tells it of
    // the decorations put down and let go over the basket.
    FishWishSource::SetFishWishSource(&ShopOnScreen::Instance());
    // Both hooks point at the one ShopOnScreen instance, so wishes and basket events reach the
    // same object.
    ShopListener::SetShopListener(&ShopOnScreen::Instance());
}

// Hands out a reference into the file-scope LayerNames, not a copy; a caller sees the names as
// they stand when it reads them.
const std::vector<std::string>& ProgressionElementNames() { return names.Names(); }
