-- Corvala Dovra: the start file of the screensaver. The same shared resources, but quiet: a
-- screensaver plays no music.
WriteToLog("Loading the sample aquarium as a screensaver")

LoadResource("Resources.xml")
LoadText("texts/Texts.xml")

WriteToLogColor("Screensaver loaded", "Green")
