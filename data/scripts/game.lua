-- The sample game's flow: the menu's Play, a new player, the tank choice, the tank, a dive behind
-- the loading screen, a round and back to the tank. start.lua runs this file (RunScript) after
-- the hidden-object, characters', shop's and tank choice's scripts; the controls reach its
-- functions by "lua:" messages (GameFunc, ShopFunc, ISpyFunc, ChooseTankReceiver).
--
-- A player is in the game once they have their start money: "new player created" gives it, and
-- so does choosing after Play a player who has none yet (the stored first player, "Player").
-- Until then the menu's Play asks for a player first (the players dialog), which is what a first
-- start sees.
local PS = PermanentStorage

GameStartMoney = 300
GameTankScreen = "screens/tank/Tank.xml"
GameChooseScreen = "screens/choose/ChooseTank.xml"

function GameIsPlayerSetUp()
	return PS.GetActivePlayerName() ~= "" and PS.IsLocalNameDefined("Money")
end

-- A new player: the start money, the first tank and the tutorial, nothing being placed.
function GameSetUpPlayer()
	PS.SetLocalInt("Money", GameStartMoney)
	PS.SetLocalString("Current Tank", "1")
	PS.SetLocalBool("inTutorial", true)
	PS.SetLocalBool("inItemBuy", false)
	WriteToLog("Game: " .. PS.GetActivePlayerName() .. " starts with " .. GameStartMoney)
end

-- The game's screens share receiver names (the tank choice's open book shows the tank with its
-- "Aquarium bottom"): the next one is built through a frame between the two
-- (screens/game/Passing.xml), once the old one has gone. The load is posted: the control that
-- asked is still being served.
gameNextScreen = nil
function GameGoTo(screen)
	gameNextScreen = screen
	SendMessage("post:lua:LoadControlTree", "screens/game/Passing.xml")
end
function GamePassOn(message)
	local screen = gameNextScreen
	gameNextScreen = nil
	if screen then LoadControlTree(screen) end
end

function GameOpenTankChoice()
	-- The films' cassette stands on the shelf from the first visit on.
	PS.SetLocalBool("is show ChooseCassetteLabel", true)
	GameGoTo(GameChooseScreen)
end

function GameOpenTank()
	tankIsTheGames = true
	GameGoTo(GameTankScreen)
end

-- The menu's Play: a player in the game goes to the tank choice; otherwise the players dialog
-- opens, and the game goes on once it has closed with a player chosen (one who has not played
-- yet gets what a new one gets) or made; a cancelled dialog leaves the menu as it was.
gamePlayAsked = false
gamePlayerChosen = false
function MenuPlay(message)
	if GameIsPlayerSetUp() then
		GameOpenTankChoice()
		return
	end
	gamePlayAsked = true
	gamePlayerChosen = false
	WriteToLog("Game: Play asks for a player")
	MenuOpenPlayers(message)
end

-- The players dialog's Select and double click come here on their way to the dialog: it reports
-- a choice and a cancel alike when it closes.
function GamePlayerChosen(message)
	gamePlayerChosen = true
	SendMessage("Players dispatcher", message)
end

local closeMenuPanel = MenuPanelClosed
function MenuPanelClosed(which)
	if closeMenuPanel then closeMenuPanel(which) end
	if which ~= "players" then return end
	local chosen = gamePlayerChosen
	gamePlayerChosen = false
	if not gamePlayAsked then return end
	gamePlayAsked = false
	if chosen and not GameIsPlayerSetUp() and PS.GetActivePlayerName() ~= "" then GameSetUpPlayer() end
	if GameIsPlayerSetUp() then GameOpenTankChoice() end
end

-- What the game's controls tell the scripts. A player made in the players dialog is given the
-- start of the game; after Play the game goes on to the tank choice, otherwise the menu starts
-- again for that player, who is greeted (through a frame between the two menus).
function GameFunc(message)
	WriteToLog("Game: " .. message)
	if message == "new player created" then
		GameSetUpPlayer()
		if gamePlayAsked then
			gamePlayAsked = false
			GameOpenTankChoice()
		else
			SendMessage("post:lua:LoadControlTree", "screens/menu/Again.xml")
		end
	end
end

-- The shop and the cup display: the shop's tank button and an award ("Choose tank button
-- pressed") lead to the tank choice, the shop's dive button into the next level.
function ShopFunc(message)
	WriteToLog("Shop: " .. message)
	if message == "Choose tank button pressed" then
		GameOpenTankChoice()
	elseif message == "DiveNow" then
		SendMessage("post:lua:PlayCurrentLevel", GameTankScreen)
	end
end

-- The tank choice screen (screens/choose/ChooseTank.xml) reports here: a book's click names its
-- tank ("tank 2"), "let exit" ends its flight (the chosen tank opens), "cup finished" ends a cup's
-- presentation (the books then try their locks; after the last of the three Gold cups the mega
-- cup is presented first, once, ChooseMegaCupDue), "book unlocked N" shows a note, "unlock click
-- N" is a click on a locked book; the cassette's "Choose tank cassete <label>" plays the
-- cut-scenes, which come back through ChooseFilmsEnded: the screen opens again and the cassette
-- flies back ("From movie <label>").
chooseTankChosen = nil
function ChooseTankReceiver(message)
	WriteToLog("Choose: " .. message)
	local tank = string.match(message, "^tank (%d)$")
	if tank then
		chooseTankChosen = tank
	elseif message == "let exit" then
		if chooseTankChosen then PS.SetLocalString("Current Tank", chooseTankChosen) end
		chooseTankChosen = nil
		GameOpenTank()
	elseif message == "cup finished" and ChooseMegaCupDue() then
		PS.SetLocalBool("mega cup showed", true)
		SendMessage("post:Choose", "show mega cup")
	elseif message == "book finished" or message == "cup finished" then
		SendMessage("post:Choose", "try unlock")
	elseif string.match(message, "^book unlocked ") then
		SendMessage("Choose", "showtemplate ChooseUnlockedNote")
	elseif string.match(message, "^Choose tank cassete ") then
		SendMessage("post:lua:LoadControlTree", "screens/choose/ChooseFilms.xml")
	end
end

-- The mega cup is the player's once every tank holds its Gold cup; the shelf shows it in place
-- from the presentation on ("mega cup showed").
function ChooseMegaCupDue()
	if PS.GetLocalBoolOrDef("mega cup showed", false) then return false end
	for tank = 1, 3 do
		if PS.GetLocalStringOrDef(tank .. " Cup", "None") ~= "Gold" then return false end
	end
	return true
end

function ChooseFilmsEnded(message)
	WriteToLog("Choose: " .. message)
	SendMessage("post:lua:LoadControlTree", GameChooseScreen)
	SendMessage("post:Choose", "From movie ChooseCassetteLabel")
end

-- Into and out of a level. "Load level start" uploads the level's textures (the loading screen
-- animates meanwhile), "Load level done" shows the play screen; "Level end" (the statistics open,
-- the money is paid, and the store is committed after) counts the level for the tips
-- ("LevelNumber", and the lost rounds in a row, "Levels lost") and makes a tip due; "Exit" (the
-- statistics' OK) lets the textures go, chooses the next level and goes back to the screen the
-- level was opened from. "Level not played" (the play field found nothing to find in the level,
-- or could not read its file, and has said so with the file) lets the textures go, passes the
-- level over and goes back: the level is neither paid nor counted, and the next dive brings the
-- next level, as after a played one (the same level again would never be played).
hiddenObjectReturnScreen = "screens/gallery/Index.xml"
function ISpyFunc(message)
	if message == "Load level start" then
		SendMessage("Locations", "Upload")
		if IsReceiver("LevelLoading") then
			SendMessage("LevelLoading", "animate")
		end
	elseif message == "Load level done" then
		WriteToLog("Game: the level starts")
		LoadControlTree("screens/hiddenobject/Play.xml")
	elseif message == "Level end" then
		WriteToLog("Game: the level is counted (" .. PS.GetLocalStringOrDef("temp:Exit type", "none") .. ")")
		PS.SetLocalInt("LevelNumber", PS.GetLocalIntOrDef("LevelNumber", 0) + 1)
		-- Back at the tank the player may get a tip.
		PS.SetLocalBool("Show next tip", true)
		-- "Levels lost" counts the rounds lost since the last won one: the tip for a lost round
		-- (it asks for 1) then comes only right after one, never after a win.
		if PS.GetLocalStringOrDef("temp:Exit type", "none") ~= "win" then
			PS.SetLocalInt("Levels lost", PS.GetLocalIntOrDef("Levels lost", 0) + 1)
		else
			PS.SetLocalInt("Levels lost", 0)
		end
	elseif message == "Level not played" then
		WriteToLog("Game: the level is not played")
		SendMessage("Locations", "Release")
		SendMessage("Locations", "Next")
		GameGoTo(hiddenObjectReturnScreen)
	elseif message == "Exit" then
		WriteToLog("Game: the level is left (" .. PS.GetLocalStringOrDef("temp:Exit type", "none") .. ")")
		SendMessage("Locations", "Release")
		SendMessage("Locations", "Next")
		-- Posted: the play field that sent "Exit" finishes before its screen goes.
		GameGoTo(hiddenObjectReturnScreen)
	end
end

-- Plays the current level of the active player behind the loading screen; leaving it comes back
-- to the screen named (the gallery's index when none is).
function PlayCurrentLevel(returnScreen)
	if returnScreen ~= nil and returnScreen ~= "" then
		hiddenObjectReturnScreen = returnScreen
	end
	WriteToLog("Game: a dive, back to " .. hiddenObjectReturnScreen)
	LoadControlTree("screens/hiddenobject/LevelLoading.xml")
end
