-- Corvala Dovra: the start file of the screensaver. The same loading screen and shared resources,
-- but quiet: a screensaver plays no music.
WriteToLog("Loading the sample aquarium as a screensaver")

LoadResource("LoadingResources.xml")
LoadControlTree("Loading.xml")

LoadResource("Resources.xml")
LoadText("texts/Texts.xml")

-- The loading bar leaves: every frame it stays would raise the next start's 100 % mark.
LoadControlTree("Start.xml")

WriteToLogColor("Screensaver loaded", "Green")
