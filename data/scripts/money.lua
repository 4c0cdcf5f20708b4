-- The money displays' script functions.

-- The money page's buttons: the player's money up or down by an amount, never below nought.
function MoneyPageChange(amount)
	local money = math.max(0, PermanentStorage.GetLocalIntOrDef("Money", 0) + tonumber(amount))
	PermanentStorage.SetLocalInt("Money", money)
	WriteToLog("Money: the player has " .. money)
end
