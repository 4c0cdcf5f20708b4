-- Corvala Dovra: the start file. It runs once while the loading screen is shown, loads what every
-- screen shares and starts the music.
WriteToLog("Loading the sample aquarium")

LoadResource("Resources.xml")
LoadText("texts/Texts.xml")

Sound:SetMusicVolume(PermanentStorage.GetGlobalFloatOrDef("Music Volume", 60))
Sound:SetSoundVolume(PermanentStorage.GetGlobalFloatOrDef("Sound Volume", 75))
Sound:FadeInTrack("theme", 2.0, true)

WriteToLogColor("Sample aquarium loaded", "Green")
