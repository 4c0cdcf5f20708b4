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
-- The player's tank as the game's tank screen shows it: its equipment and decorations, the fish
-- kinds and the plants, their effects, and the clock's font.
LoadResource("TankResources.xml")
LoadResource("ComfortResources.xml")
LoadResource("FishResources.xml")
LoadResource("FrontResources.xml")
LoadTemplate("templates/tank/Comforts.xml")
LoadTemplate("templates/tank/Background.xml")
LoadTemplate("templates/tank/Plants.xml")
LoadTemplate("templates/tank/Fish.xml")
LoadParticles("particles/particles.xml")
LoadEffects("particles/particles.xml")
LoadEffects("particles/effects_tank.xml")
LoadEffects("particles/effects_fish.xml")

-- The game shows the player's "Screensaver Tank" as the current tank while the screensaver runs;
-- one that is no tank of the game (1 to 3) would build no tank at all.
local tank = PermanentStorage.GetLocalStringOrDef("Current Tank", "1")
if tank ~= "1" and tank ~= "2" and tank ~= "3" then
	WriteToLog("The screensaver tank \"" .. tank .. "\" is no tank of the game: tank 1 shows")
	PermanentStorage.SetLocalString("Current Tank", "1")
end

-- The loading bar leaves: every frame it stays would raise the next start's 100 % mark.
LoadControlTree("screens/screensaver/Screensaver.xml")

WriteToLogColor("Screensaver loaded", "Green")
