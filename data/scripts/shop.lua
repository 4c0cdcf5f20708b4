-- The shop's and the cups' script functions (what the shop and the cup display tell the game,
-- ShopFunc, is the game's flow: game.lua).

-- The tank screen's developer panel: raises the current tank's three indicators by a step (up to
-- 2, the Gold stage's end), then asks the cup display for a promotion.
function ShopDevRaiseIndicators(step)
	local tank = PermanentStorage.GetLocalStringOrDef("Current Tank", "1")
	for _, name in ipairs({" FishIndicator", " BeautyIndicator", " ComfortIndicator"}) do
		local value = PermanentStorage.GetLocalFloatOrDef(tank .. name, 0) + tonumber(step)
		PermanentStorage.SetLocalFloat(tank .. name, math.min(value, 2))
	end
	WriteToLog("Shop: tank " .. tank .. "'s indicators are raised by " .. step)
end


-- The tank screen's shop. "open" (the screen is built) gives a player who never earned or spent
-- anything the variables the shop reads; the panel's buttons lead to the tank choice ("MyTanks")
-- and to a dive into the current hidden-object level ("DiveNow"), which comes back to the tank;
-- the money panel's click (with "dev" on) gives the developer money.
function MainScreenAndShopFunc(message)
	if message == "open" then
		PermanentStorage.GetLocalIntOrDef("Money", 0)
		PermanentStorage.GetLocalBoolOrDef("inTutorial", false)
		PermanentStorage.GetLocalBoolOrDef("inItemBuy", false)
	elseif message == "MyTanks" then
		ShopFunc("Choose tank button pressed")
	elseif message == "DiveNow" then
		ShopFunc("DiveNow")
	elseif message == "Main screen or shop money pressed" then
		-- The money panel tells of a click only while the global "dev" is on: the developer gets
		-- 500 to spend.
		local money = PermanentStorage.GetLocalIntOrDef("Money", 0) + 500
		PermanentStorage.SetLocalInt("Money", money)
		WriteToLog("Money: " .. message .. ", the developer has " .. money)
	else
		WriteToLog("Shop: " .. message)
	end
end

-- A comfort purchase: the shop panel slides away ("out") so the player sees the new equipment
-- and the fish's hearts, and comes back ("in") 3.5 s later.
function MoveShopPanels(direction)
	WriteToLog("Shop: the panel moves " .. direction)
	SendMessage("Shop mover", "move to " .. direction)
end

-- The gallery's shop page (screens/gallery/Shop.xml) shops as a player of its own, made when
-- missing, with the first tank and 500 to spend: nothing bought there touches a player's own tanks
-- or money. The player before comes back when the page closes (AquariumVisitorLeaves, start.lua).
function GalleryShopperComes(name)
	AquariumVisitorComes(name)
	PermanentStorage.GetLocalStringOrDef("Current Tank", "1")
	PermanentStorage.GetLocalIntOrDef("Money", 500)
	MainScreenAndShopFunc("open")
end
