-- Corvala Dovra: the start file. It shows the loading screen, loads what every screen shares and
-- starts the music, then shows the start screen.
WriteToLog("Loading the sample aquarium")

LoadResource("LoadingResources.xml")
LoadControlTree("Loading.xml")

LoadResource("Resources.xml")
LoadText("texts/Texts.xml")
-- The templates of the gallery's templates page.
LoadTemplate("templates/Gallery.xml")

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

Sound:SetMusicVolume(PermanentStorage.GetGlobalFloatOrDef("Music Volume", 60))
Sound:SetSoundVolume(PermanentStorage.GetGlobalFloatOrDef("Sound Volume", 75))
Sound:FadeInTrack("theme", 2.0, true)

-- The gallery's inputs page: Return writes what its name field holds.
function GalleryWriteName(field)
	WriteToLog("Gallery: the name field holds " .. SendMessageReply(field, "get value"))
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

-- The loading bar leaves: every frame it stays would raise the next start's 100 % mark.
LoadControlTree("Start.xml")

WriteToLogColor("Sample aquarium loaded", "Green")
