/*
 * Two fixed name lists, one for controls and one for definitions, that ControlFactory copies into
 * its tables as placeholders when each table is first used. Each list is a function-level static,
 * built on the first call and kept for the run, so static initialisers in other files can reach it
 * without depending on initialisation order. The grouping and order serve only the reader: the
 * factory's tables are unordered maps, and its closest-name search breaks ties alphabetically.
 */
#include "gui/framework/factory/ControlFactoryNames.h"

// Each call after the first returns the same vector. The factory scans it once while seeding its
// table and again on each UnregisterControl.
const std::vector<std::string>& ControlFactoryNames::Controls() {
    // Grouped as the game's parts use them; no name occurs twice.
    static const std::vector<std::string> names = {
        // the framework list (14)
        "FiveStarsControl", "ZOrderControl", "ExpandingTextureControl", "McStaticTextureControl",
        "McMovableTextureControl", "OptionsDispatcherControl", "PlayersDispatcherControl",
        "MouseHandledSensorControl", "FishControl", "ArrowControl", "LayeredAnimation",
        "DefinitionContainerControl", "ScreenCopyControl", "ScreensaverClockControl",
        // common widgets (59)
        "StaticTextureControl", "MovableTextureControl", "ButtonControl", "TabSetControl", "OneTabControl",
        "HScrollPanelControl", "ContextHelpServerControl", "ContextHelpClientControl",
        "MRContextHelpClientControl", "StaticTextControl", "MessageButtonControl", "FixedChildrenListControl",
        "ModalDialogControl", "XmlFileControl", "TemplateInstanceControl", "DragSensorControl",
        "CheckBoxControl", "SliderControl", "EditControl", "MutableChildrenListControl", "ListboxControl",
        "VScrollPanelControl", "MinScrollButtonControl", "MaxScrollButtonControl", "ZGlassControl",
        "ZoomControl", "ZoomChangeControl", "RectangleFrameControl", "TextureFrameControl",
        "ColorRectangleControl", "RotationControl", "XYZoomControl", "KeyListeningControl",
        "DarkeningControl", "BrighteningControl", "ProgressBarControl", "AlphaChangeControl",
        "ScrollDispatcherControl", "ZeroAlphaControl", "LongLifeStorageControl", "LongLifeParentControl",
        "MaskZGlassControl", "ReminderControl", "InOutMovingControl", "MovingControl",
        "RaisingTextureControl", "SingletonAdapterControl", "SequentialChildControl",
        "SequentialParentControl", "FixedAlphaControl", "RectangleChildrenMaskControl",
        "TextureChildrenMaskControl", "MessageZGlassControl", "EffectShowingControl",
        "VariableDrivenSwitchControl", "FpsControl", "TimeScaleControl", "StartupProgressControl",
        "SplashesControl",
        // aquarium widgets (10)
        "BasketControl", "CupAnimationControl", "ClickToStartControl", "MoneyEffectControl",
        "SimpleTimeCounter", "PositionControl", "FlashingStringControl", "BlinkingTextureControl",
        "ToolTipControl", "IfMoneyControl",
        // aquarium controls (33)
        "GameLogoControl", "CrabControl", "ExtendedWaterPlantControl", "InsertWaterPlantControl",
        "BubblesBackGround", "GamePanelControl", "ShowTipsControl", "CreditsControl", "FrameChangerControl",
        "MoneyControl", "CupRenderControl", "DynamicTextControl", "ShowEffectControl", "FireWorkControl",
        "TimerControl", "ExpandingControl", "ShopControl", "DescriptionControl", "TimedMessageControl",
        "TutorialControl", "SmartMoveControl", "InvisibleControl", "VariableContextHelpControl",
        "TankIndicatorPercentControl", "PersDialogControl", "StretchPanelControl", "LevelLoadingControl",
        "CatchClickControl", "ReplaceTextByCurTankControl", "MouseMovingListenControl",
        "ButtonWithEffectControl", "StretchBackgroundControl", "LinkWatcherControl",
        // hidden-object controls (26)
        "ISpyFieldControl", "TooltipZoomControl", "MousePosControl", "ISpyTargetsControl", "ISpyClockControl",
        "FishContainerControl", "ControllableButtonControl", "EffectViewerControl", "InfoPanelControl",
        "SmoothTextureChangerControl", "HintVesselCoverControl", "HintsTitleControl", "ColorControl",
        "StatisticsControl", "StatisticsInnerControl", "StatisticsOuterControl", "MessageDrawControl",
        "IfControl", "PulseControl", "SimpleFishControl", "VerticalStretchTextureControl",
        "MaskModalDialogControl", "ControlledZGlassControl", "VideoPlayerControl", "VideoMemoryControl",
        "LudovaneControl",
        // scene controls (12)
        "ButtonDownControl", "MessageButtonDownControl", "MeshAnimatedControl", "SunHole",
        "ZoomAndMoveControl", "HeadControl", "PiratesBellControl", "ChooseControl", "MoviePlayerControl",
        "MoviesControl", "BlinkingRay", "MovieTextControl",
    };
    // Adding a name here makes it build a PlaceholderControl until its layer registers the real
    // class. A name left out is unknown to CreateControl and goes down the definition path, and
    // IsRegistered reports false for it before registration.
    return names;
}

const std::vector<std::string>& ControlFactoryNames::Definitions() {
    // Listing a definition name makes CreateDefinition build a PlaceholderDefinition for it
    // instead of reporting "false". The five that the factory builds in are listed as well and are
    // overwritten there.
    static const std::vector<std::string> names = {
        // game definitions
        "BackGroundDefinition", "PlayerTimeLogger", "GameplayConst",
        // templates
        "Template", "AbstractTemplateCollection", "FinalTemplateCollection",
        // messages, samples and variables for the life of a screen
        "CreationMessageDefinition", "PlaySampleDefinition", "UndefVariableDefinition", "DefUndefVariableDefinition",
        // hidden-object definitions
        "Locations", "ObjectsVisibility",
    };
    // Returned as a reference to the const static, so callers such as IsListed iterate it without
    // a copy, and it never changes after construction.
    return names;
}
