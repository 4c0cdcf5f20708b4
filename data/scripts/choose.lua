-- The tank choice screen (screens/choose/ChooseTank.xml) and its way in from the shop.
--
-- The screen reports to ChooseTankReceiver: a book's click names its tank ("tank 2"), "let exit"
-- ends its flight (the chosen tank opens), "cup finished" ends a cup's presentation (the books
-- then try their locks), "book unlocked N" shows a note, "unlock click N" is a click on a locked
-- book; the cassette's "Choose tank cassete <label>" plays the cut-scenes, which come back through
-- ChooseFilmsEnded: the screen opens again and the cassette flies back ("From movie <label>").

chooseTankChosen = nil

function ChooseTankReceiver(message)
	WriteToLog("Choose: " .. message)
	local tank = string.match(message, "^tank (%d)$")
	if tank then
		chooseTankChosen = tank
	elseif message == "let exit" then
		if chooseTankChosen then PermanentStorage.SetLocalString("Current Tank", chooseTankChosen) end
		SendMessage("post:lua:LoadControlTree", "screens/tank/Tank.xml")
	elseif message == "book finished" or message == "cup finished" then
		SendMessage("post:Choose", "try unlock")
	elseif string.match(message, "^book unlocked ") then
		SendMessage("Choose", "showtemplate ChooseUnlockedNote")
	elseif string.match(message, "^Choose tank cassete ") then
		SendMessage("post:lua:LoadControlTree", "screens/choose/ChooseFilms.xml")
	end
end

function ChooseFilmsEnded(message)
	WriteToLog("Choose: " .. message)
	SendMessage("post:lua:LoadControlTree", "screens/choose/ChooseTank.xml")
	SendMessage("post:Choose", "From movie ChooseCassetteLabel")
end

-- The shop's button to the tank choice screen, where the books try their locks as soon as the
-- current tank's book is back in place; every shop message goes to the ShopFunc that was there
-- before as well.
local chooseShopFunc = ShopFunc
function ShopFunc(message)
	if chooseShopFunc then chooseShopFunc(message) end
	if message == "Choose tank button pressed" then
		-- The films' cassette stands on the shelf from the first visit on.
		PermanentStorage.SetLocalBool("is show ChooseCassetteLabel", true)
		SendMessage("post:lua:LoadControlTree", "screens/choose/ChooseTank.xml")
	end
end
