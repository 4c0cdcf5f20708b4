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

