-- Corvala Dovra: the start file. It shows the loading screen, loads what every screen shares and
-- starts the music, then shows the start screen.
WriteToLog("Loading the sample aquarium")

-- Front screens: the language. The options store the player's choice in the global "Language";
-- it speaks from the next start on, set here before anything localised is loaded (settings.ini's
-- locale still names the save folder). A stored name that is no language of the game is left be.
frontLanguages = {English = true, German = true}
if PermanentStorage.IsGlobalNameDefined("Language") then
	local language = PermanentStorage.GetGlobalString("Language")
	if frontLanguages[language] then
		PermanentStorage.SetGlobalString("temp:locale", language)
	else
		WriteToLog("The stored language \"" .. language .. "\" is not one of the game's: the settings' locale stays")
	end
end

-- What lives as long as the game: the constants and the hidden-object levels.
LoadDefinitions("definitions.xml")

-- The hidden-object mode asks the scripts how visible an object of the current level is (its
-- visible pixels) and within which window of visibility a level's targets are chosen.
function GetVisibilityOfObject(objectId)
	return tonumber(SendMessageReply("ObjectsVisibility", "Get visible pixels of " .. objectId)) or 0
end
function GetVisibilityMin()
	return 700
end
function GetVisibilityMax()
	return 1500
end
-- The hidden-object level's clicks and its penalty fish. Every find is counted from nought at
-- each level start; the misses are counted by scripts/hiddenobject.lua alone, whose accuracy
-- bonus reads them (a count here as well would count each miss twice). The hint button flashes
-- after 30 seconds without a find (the first time, asked with 0), and a find puts the flash off
-- again by what was left of the wait plus 10 seconds, 30 at most. A penalty fish comes in at full pace and slows down over its first 3
-- seconds; a scared one speeds up to three times its pace over a second.
hiddenObjectHits = 0
function Clicks_Init()
	hiddenObjectHits = 0
end
function Clicks_AddHit(clockTime)
	hiddenObjectHits = hiddenObjectHits + 1
end
function Clicks_GetTimeToHintFlash(timeLeft)
	if timeLeft <= 0 then
		return 30
	end
	return math.min(30, timeLeft + 10)
end
function GetPenaltyFishSpeed(age)
	return math.max(1, 2 - age / 3)
end
function GetPenaltyFishInScareSpeed(sinceScared)
	return math.min(3, 1 + 2 * sinceScared)
end

-- The hidden-object mode's prices, bonuses, music and the way into and out of a level.
RunScript("scripts/hiddenobject.lua")
-- The levels and indicators the tips read, and the characters' page's tip button.
RunScript("scripts/characters.lua")

LoadResource("LoadingResources.xml")
LoadControlTree("Loading.xml")

LoadResource("Resources.xml")
-- The tank's pictures and sounds: its equipment and decorations.
LoadResource("TankResources.xml")
LoadResource("ComfortResources.xml")
-- The indicator bars' and the cups' pictures and sounds.
LoadResource("CupResources.xml")
-- The hidden-object level's fonts, fish, penalty bubble and samples.
LoadResource("HiddenObjectResources.xml")
-- The fish kinds' pictures, the drop-in bubble and the landing net.
LoadResource("FishResources.xml")
LoadText("texts/Texts.xml")
LoadText("texts/HiddenObject.xml")
-- The front screens: the title, the menu with its head and dialogs, the credits.
LoadResource("FrontResources.xml")
-- The dialog characters, their panels, fonts, chimes and voices.
LoadResource("CharacterResources.xml")
LoadTemplate("templates/characters/Tips.xml")
LoadText("texts/Front.xml")
LoadTemplate("templates/front/Menu.xml")
-- The tank choice screen: its books, cassette and cups, its texts.
LoadResource("ChooseResources.xml")
LoadText("texts/Choose.xml")
-- The templates of the gallery's templates page.
LoadTemplate("templates/Gallery.xml")
-- What the aquarium's pages share.
LoadTemplate("templates/tank/Pages.xml")
-- The comfort equipment of the tanks and of the equipment page.
LoadTemplate("templates/tank/Comforts.xml")
-- The tanks' backgrounds.
LoadTemplate("templates/tank/Background.xml")
-- The water plants the shop sells.
LoadTemplate("templates/tank/Plants.xml")
-- The hidden-object level's penalty fish.
LoadTemplate("templates/hiddenobject/Pieces.xml")
-- The hint seahorse and the level's welcome panel.
LoadTemplate("templates/hiddenobject/Play.xml")
-- The statistics panel and its OK button.
LoadTemplate("templates/hiddenobject/Statistics.xml")
-- The fish kinds.
LoadTemplate("templates/tank/Fish.xml")
-- The cups' fly-by.
LoadTemplate("templates/tank/Cups.xml")
-- The shop's and the cups' script functions.
RunScript("scripts/shop.lua")
-- The sell basket's help panels.
LoadTemplate("templates/tank/Basket.xml")
-- The shop's items and the money displays: the icons, fonts, texts and dialogs, and the money
-- panel's and the money page's script functions.
LoadResource("ShopItemResources.xml")
LoadText("texts/Shop.xml")
-- The sample tank's switches.
LoadText("texts/Tank.xml")
LoadTemplate("templates/shop/ShopDialogs.xml")
RunScript("scripts/money.lua")

-- The text page of the gallery: its link adds to the player's gallery coins, which a line shows.
function GalleryAddCoins(amount)
    local coins = PermanentStorage.GetLocalIntOrDef("Gallery coins", 0) + tonumber(amount)
    PermanentStorage.SetLocalInt("Gallery coins", coins)
    WriteToLog("Gallery: the player has " .. coins .. " coins")
end

-- The particle systems and the effects made of them: the first file holds both, the second
-- effects written out in full.
LoadParticles("particles/particles.xml")
LoadEffects("particles/particles.xml")
LoadEffects("particles/effects_inline.xml")
-- Effects of the scenes: one that ends by itself, one that runs until it is ended.
LoadEffects("particles/effects_scenes.xml")
-- Effects of the gallery's periphery page.
LoadEffects("particles/effects_periphery.xml")
-- Effects of the tank and its equipment.
LoadEffects("particles/effects_tank.xml")
-- Effects of the fish: breath bubbles, hearts and love.
LoadEffects("particles/effects_fish.xml")
-- Effects of the hidden-object levels.
LoadEffects("particles/effects_hiddenobject.xml")
-- Effects of the tank choice screen.
LoadEffects("particles/effects_choose.xml")
-- Effects of the statistics panel and the target panel.
LoadEffects("particles/effects_panels.xml")

-- The periphery page's reminder: its button arms it (not while it is armed: a second delay
-- would be an error), and two seconds later it shows the page's note. Leaving the page takes
-- the reminder away, armed or not.
galleryReminderArmed = false
function GalleryArmReminder(message)
	if galleryReminderArmed then
		return
	end
	galleryReminderArmed = true
	SendMessage("gallery reminder", "set delay 2")
	SendMessage("gallery reminder", "set message show")
	SendMessage("gallery reminder", "report to lua:GalleryReminderRang")
end
function GalleryReminderRang(message)
	galleryReminderArmed = false
	SendMessage("gallery reminder note", message)
end
function GalleryReminderReset(message)
	galleryReminderArmed = false
end

-- The volumes are kept as fractions (0 to 1), as the options' sliders set them; the sound system
-- takes hundredths. A save from before, holding 0 to 100, is read as hundredths once.
function FrontVolume(name, default)
	local value = PermanentStorage.GetGlobalFloatOrDef(name, default)
	if value > 1 then
		value = math.min(value, 100) / 100
		PermanentStorage.SetGlobalFloat(name, value)
		if PermanentStorage.IsLocalNameDefined(name) then
			PermanentStorage.SetLocalFloat(name, value)
		end
	end
	return math.floor(math.max(value, 0) * 100 + 0.5)
end
Sound:SetMusicVolume(FrontVolume("Music Volume", 0.6))
Sound:SetSoundVolume(FrontVolume("Sound Volume", 0.75))

-- The gallery's inputs page: Return writes what its name field holds.
function GalleryWriteName(field)
	WriteToLog("Gallery: the name field holds " .. SendMessageReply(field, "get value"))
end

-- The gallery's motion page: its buttons slide the panel in and out, asking first to hear where
-- it arrives; the arrival is shown on the plaque beside the buttons (the player's "Gallery panel"
-- and the plaque's colour) and written to the log.
function GallerySlidePanel(where)
	SendMessage("gallery panel", "report arrival to lua:GalleryPanelArrived")
	SendMessage("gallery panel", "set arrival message " .. where)
	SendMessage("gallery panel", "move to " .. where)
end

function GalleryPanelArrived(where)
	local words = "has gone out"
	if where == "in" then words = "has come in" end
	PermanentStorage.SetLocalString("Gallery panel", words)
	SendMessage("gallery panel plaque", "Change texture to motion_plaque_" .. where)
	WriteToLog("Gallery: the panel has arrived " .. where)
end

-- The gallery's help page: one button fades its description panel in and out, two others show its
-- hint (at once, or through a delayed message). The panel and the hint take "show" only while
-- they are hidden, so the page keeps track; the hint says when it has closed, and opening the
-- page starts both hidden.
galleryDescriptionShown = false
galleryHintShown = false
function GalleryToggleDescription(message)
	galleryDescriptionShown = not galleryDescriptionShown
	SendMessage("gallery description", galleryDescriptionShown and "show" or "hide")
end
function GalleryShowHint(message)
	if galleryHintShown then
		return
	end
	galleryHintShown = true
	SendMessage("gallery hint", "show")
end
function GalleryHintClosed(message)
	galleryHintShown = false
	WriteToLog("Gallery: the hint has closed")
end
function GalleryHelpReset(message)
	galleryDescriptionShown = false
	galleryHintShown = false
end

-- The gallery's panels page: a dialog filled in through the dialog's own messages; a dialog whose
-- backdrop leaves a round window over the page's pulsing button; the page's glass pane, switched
-- only when it is not so already (the pane reports a second "turn on").
function GalleryOpenDialog(dialog)
	SendMessage(dialog, "template GalleryDialog")
	SendMessage(dialog, "defineText [title] A modal dialog")
	SendMessage(dialog, "defineText [text] Nothing behind it takes the mouse.")
	SendMessage(dialog, "defineText [dialog] " .. dialog)
	SendMessage(dialog, "create instance")
	WriteToLog("Gallery: the dialog " .. dialog .. " opens")
end

function GalleryOpenMaskDialog(dialog)
	SendMessage(dialog, "set mask to gui_mask_circle")
	SendMessage(dialog, "set invert mask to gui_mask_circle_invert")
	SendMessage(dialog, "set mask pos to 40:420")
	SendMessage(dialog, "set mask alpha to 7.500000e-001/0x3F400000")
	SendMessage(dialog, "instantiate GalleryMaskNote")
end

local galleryGlassOn = false
function GallerySwitchGlass(command)
	if command ~= "turn on" and command ~= "turn off" then
		galleryGlassOn = false
		return
	end
	local on = command == "turn on"
	if on ~= galleryGlassOn then
		galleryGlassOn = on
		SendMessage("gallery glass", command)
		WriteToLog("Gallery: the glass pane is " .. (on and "on" or "off"))
	end
end

-- The gallery's scroll page: its list box holds the reef's fish, with the player's last choice
-- active; a double click chooses a fish, which the page shows.
galleryFish = {"Angelfish", "Butterflyfish", "Cardinalfish", "Clownfish", "Damselfish", "Goby", "Grouper",
	"Hawkfish", "Lionfish", "Parrotfish", "Pufferfish", "Seahorse", "Tang", "Wrasse"}
function GalleryFillFishList(listbox)
	SendMessage(listbox, "clear")
	local chosen = PermanentStorage.GetLocalStringOrDef("gallery fish chosen", "none yet")
	local active = "Clownfish"
	for i, fish in ipairs(galleryFish) do
		SendMessage(listbox, "add normal " .. fish)
		if fish == chosen then
			active = fish
		end
	end
	SendMessage(listbox, "set active " .. active)
end
function GalleryFishChosen(listbox)
	local fish = SendMessageReply(listbox, "get active")
	PermanentStorage.SetLocalString("gallery fish chosen", fish)
	WriteToLog("Gallery: " .. fish .. " was chosen")
end

-- The gallery (screens/gallery/Gallery.xml): a function key brings its page to the front. The tab
-- set reads the player's "gallery tab order" when it is built and writes it when it goes, so the
-- key builds the gallery anew with its page first in that order. Between the two stands a plain
-- screen for a frame (screens/gallery/Turning.xml): the new gallery's names are free, and the
-- order the old one leaves is written, only once the old one has gone. A stored order that is not
-- one of all thirteen pages gives way to the pages in their own order.
galleryPageCount = 13
galleryFrontPage = 1
function GalleryOpenPage(number)
	galleryFrontPage = tonumber(number)
	WriteToLog("Gallery: page " .. number .. " to the front")
	LoadControlTree("screens/gallery/Turning.xml")
end
function GalleryTurned(message)
	local front = galleryFrontPage - 1
	local stored = {}
	for index in string.gmatch(PermanentStorage.GetLocalStringOrDef("gallery tab order", ""), "%d+") do
		stored[#stored + 1] = tonumber(index)
	end
	if #stored ~= galleryPageCount then
		stored = {}
		for index = 0, galleryPageCount - 1 do stored[index + 1] = index end
	end
	local order = tostring(front)
	for _, index in ipairs(stored) do
		if index ~= front then order = order .. " " .. index end
	end
	PermanentStorage.SetLocalString("gallery tab order", order)
	LoadControlTree("screens/gallery/Gallery.xml")
end

-- The cut-scenes screen (screens/movies/Movies.xml): when it opens, its movie list gets its title
-- and the list to play; when the list is over or skipped, the list posts its bound message here,
-- and the screen goes back to the gallery.
function MoviesStart(receiver)
	WriteToLog("Movies: the cut-scenes start")
	SendMessage(receiver, "title MoviesTitle")
	SendMessage(receiver, "play movies/scenes.xml")
end
function MoviesEnded(message)
	WriteToLog("Movies: " .. message)
	SendMessage("post:lua:LoadControlTree", "screens/gallery/Index.xml")
end

-- The aquarium's pages: a button switches a per-tank variable of the showcase between 0 and 1. Its
-- name holds ".tankId.", which the current tank replaces as the equipment binds it; the pages'
-- names begin with "showcase", so a player's own tank is never touched.
function AquariumSwitch(nameTemplate)
	local tank = PermanentStorage.GetLocalStringOrDef("Current Tank", "1")
	local name = string.gsub(nameTemplate, "%.tankId%.", tank, 1)
	local value = 1
	if PermanentStorage.GetLocalIntOrDef(name, 0) > 0 then value = 0 end
	PermanentStorage.SetLocalInt(name, value)
	WriteToLog("Aquarium: " .. name .. " is " .. value)
end

-- The sample tank (screens/tank/Tank.xml). Its buttons choose the player's tank and have the scene
-- store the tank it shows and build the chosen one ("Change Aquarium"). "Other player" makes the
-- visit's second player (SampleTankNewPlayer, named after the button's value) the active one, and
-- the scene stores the first player's tank and shows the second's; pressed again, it brings the
-- first back, and so on.
function TankChoose(tank)
	PermanentStorage.SetLocalString("Current Tank", tank)
	WriteToLog("Tank: tank " .. tank .. " is chosen")
	SendMessage("Aquarium bottom", "Change Aquarium")
end
function TankOtherPlayer(name)
	local players = sampleTankPlayers
	if players == nil then return end
	if players[2] == nil then
		players[2] = SampleTankNewPlayer(name)
	elseif PermanentStorage.GetActivePlayerName() == players[2] then
		PermanentStorage.SetActivePlayer(players[1])
	else
		PermanentStorage.SetActivePlayer(players[2])
	end
	WriteToLog("Tank: the player is " .. PermanentStorage.GetActivePlayerName())
end
-- The random tank (screens/aquarium/RandomTank.xml) is the tank of the player "Visitor", made
-- when missing; the player before comes back when the page closes (after its scene has stored
-- the visitor's tank).
local aquariumPlayerBeforeVisitor = nil
function AquariumVisitorComes(name)
	aquariumPlayerBeforeVisitor = PermanentStorage.GetActivePlayerName()
	if not PermanentStorage.DoesPlayerExist(name) then
		PermanentStorage.CreatePlayer(name)
	end
	PermanentStorage.SetActivePlayer(name)
	WriteToLog("Aquarium: the player is " .. name)
end
function AquariumVisitorLeaves(name)
	if aquariumPlayerBeforeVisitor ~= nil then
		PermanentStorage.SetActivePlayer(aquariumPlayerBeforeVisitor)
	end
	aquariumPlayerBeforeVisitor = nil
end
-- The tank's "write to log": the store is written to its file now.
function BetaFunc(message)
	WriteToLog("Tank: commit")
	PermanentStorage.Commit()
end
-- Front screens: the title, then the main menu. Each tank has its menu tune ("Menu" + the
-- player's current tank), which the players dialog changes with the player.
function FrontMenuTrack()
	return "Menu" .. PermanentStorage.GetLocalStringOrDef("Current Tank", "1")
end
function TitleOpened(timer)
	WriteToLog("Title: open")
	SendMessage(timer, "post:lua:LoadControlTree, screens/menu/Menu.xml, 6")
end
function MenuOpened(message)
	SampleTankVisitEnds()
	menuPlayersReporting = false
	WriteToLog("Menu: open for " .. PermanentStorage.GetActivePlayerName() .. " in " ..
		PermanentStorage.GetGlobalStringOrDef("temp:locale", ""))
end
-- The tank screen is both the game's tank and the sample tank. The sample tank (the menu's and
-- the gallery start screen's button; Play is the game's way: game.lua's GameOpenTank) shows its
-- developer panel and its tank and player switches; in the game they stay out of sight, where the
-- tank choice and the cups lead from tank to tank and a raise of the indicators would be a cheat.
-- Whatever is pressed there touches no player's stored progress: the visit plays on players of
-- its own, kept in memory only (PermanentStorage.CreatePlayerInMemory), each with the first tank
-- and money to spend. It begins as the tank screen is built, once the screen before has gone and
-- has stored what it held for the player before; it lasts through the dives and the tank choice
-- reached from there, and ends when the menu is built (MenuOpened), once the tank has gone and
-- stored its tank for the visit's player: the player before is the active one again, and the
-- visit's players are forgotten.
tankIsTheGames = false
sampleTankOpening = false
sampleTankPlayers = nil
function OpenSampleTank(message)
	tankIsTheGames = false
	sampleTankOpening = true
	GameGoTo(GameTankScreen)
end
function SampleTankNewPlayer(name)
	local free, number = name, 1
	while PermanentStorage.DoesPlayerExist(free) do
		number = number + 1
		free = name .. " " .. number
	end
	PermanentStorage.CreatePlayerInMemory(free)
	PermanentStorage.SetLocalString("Current Tank", "1")
	PermanentStorage.SetLocalInt("Money", 500)
	PermanentStorage.SetLocalBool("inTutorial", false)
	return free
end
function SampleTankVisit(message)
	if not sampleTankOpening then return end
	sampleTankOpening = false
	if sampleTankPlayers == nil then
		sampleTankPlayers = {SampleTankNewPlayer("Sample tank")}
		WriteToLog("Tank: the sample tank plays for " .. sampleTankPlayers[1])
	end
end
function SampleTankVisitEnds()
	if sampleTankPlayers == nil then return end
	sampleTankPlayers = nil
	PermanentStorage.ForgetPlayersInMemory()
	WriteToLog("Tank: the sample tank's visit is over")
end
function SampleTankPanels(message)
	if tankIsTheGames then return end
	SendMessage("Sample tank developer panel", "move to in")
	SendMessage("Sample tank switches", "move to in")
end
-- The players and options panels slide in over the menu's glass and report back here.
function MenuOpenPlayers(message)
	SendMessage("Menu glass", "turn on")
	if not menuPlayersReporting then
		-- The players dialog keeps where it reports for the life of the menu.
		SendMessage("Players dispatcher", "report finish to lua:MenuPanelClosed")
		SendMessage("Players dispatcher", "set finish message players")
		menuPlayersReporting = true
	end
	SendMessage("Players dispatcher", "Show dialog")
end
-- The options frame the language of the next start: the one stored, or else the one spoken now.
function MenuOpenOptions(message)
	local language = PermanentStorage.GetGlobalString("temp:locale")
	if PermanentStorage.IsGlobalNameDefined("Language") and frontLanguages[PermanentStorage.GetGlobalString("Language")] then
		language = PermanentStorage.GetGlobalString("Language")
	end
	PermanentStorage.SetGlobalString("temp:options language", language)
	SendMessage("Menu glass", "turn on")
	SendMessage("Options dispatcher", "report finish to lua:MenuPanelClosed")
	SendMessage("Options dispatcher", "set finish message options")
	SendMessage("Options dispatcher", "Show dialog")
end
function MenuPanelClosed(which)
	SendMessage("Menu glass", "turn off")
	WriteToLog("Menu: the " .. which .. " panel is closed; the player is " .. PermanentStorage.GetActivePlayerName())
end
function MenuSetLanguage(language)
	if frontLanguages[language] then
		PermanentStorage.SetGlobalString("Language", language)
		PermanentStorage.SetGlobalString("temp:options language", language)
		WriteToLog("Menu: the next start speaks " .. language)
	end
end
-- The game's flow: Play, a new player, the tank choice, the tank, a dive and back. It follows the
-- menu's functions, whose panel report it hears too.
RunScript("scripts/game.lua")
Sound:FadeInTrack(FrontMenuTrack(), 2.0, true)

-- The loading bar leaves: every frame it stays would raise the next start's 100 % mark.
LoadControlTree("screens/menu/Title.xml")

WriteToLogColor("Sample aquarium loaded", "Green")
