-- Corvala Dovra: the start file of the screensaver. The same loading screen and shared resources,
-- but quiet: a screensaver plays no music.
WriteToLog("Loading the sample aquarium as a screensaver")

-- The language the options chose, as the game's start file reads it.
if PermanentStorage.IsGlobalNameDefined("Language") then
	local language = PermanentStorage.GetGlobalString("Language")
	if language == "English" or language == "German" then
		PermanentStorage.SetGlobalString("temp:locale", language)
	end
end

LoadResource("LoadingResources.xml")
LoadControlTree("Loading.xml")

LoadResource("Resources.xml")
LoadText("texts/Texts.xml")
-- The player's tank, as its background shows it, and the clock's font.
LoadResource("TankResources.xml")
LoadResource("ComfortResources.xml")
LoadResource("FrontResources.xml")
LoadTemplate("templates/tank/Background.xml")

-- The screensaver shows the player's "Screensaver Tank" (a tank of the game: 1 to 3).
function ScreensaverShowTank(holder)
	local tank = PermanentStorage.GetLocalStringOrDef("Screensaver Tank", "1")
	if tank ~= "1" and tank ~= "2" and tank ~= "3" then
		WriteToLog("The screensaver tank \"" .. tank .. "\" is no tank of the game: tank 1 shows")
		tank = "1"
	end
	SendMessage(holder, "template ScreensaverTank")
	SendMessage(holder, "defineText [tank] " .. tank)
	SendMessage(holder, "create top instance")
end

-- The loading bar leaves: every frame it stays would raise the next start's 100 % mark.
LoadControlTree("screens/screensaver/Screensaver.xml")

WriteToLogColor("Screensaver loaded", "Green")
