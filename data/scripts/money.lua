-- The money displays' script functions.

-- The money panel tells the script of a click while the global "dev" is on: the developer gets
-- 500 to spend.
function MainScreenAndShopFunc(message)
	local money = PermanentStorage.GetLocalIntOrDef("Money", 0) + 500
	PermanentStorage.SetLocalInt("Money", money)
	WriteToLog("Money: " .. message .. ", the developer has " .. money)
end

-- The money page's buttons: the player's money up or down by an amount, never below nought.
function MoneyPageChange(amount)
	local money = math.max(0, PermanentStorage.GetLocalIntOrDef("Money", 0) + tonumber(amount))
	PermanentStorage.SetLocalInt("Money", money)
	WriteToLog("Money: the player has " .. money)
end
