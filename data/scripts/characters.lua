-- What the tips read and no control writes: the tank's indicators under the names the tips compare
-- (T .. " Fish indicator value" and the like), and the play time of the last indicator check
-- ("Spam Time"), which only the tips move on once it is there. The levels played ("LevelNumber")
-- and lost since the last won one ("Levels lost") are counted, and a tip made due ("Show next
-- tip"), as a level's statistics open (game.lua's ISpyFunc, "Level end"). "Player in game time"
-- is kept by the SimpleTimeCounter of the characters' page, the tank and the play screen.
local PS = PermanentStorage

function PrepareTips()
	local tank = PS.GetLocalStringOrDef("Current Tank", "1")
	for _, name in ipairs({"Fish", "Beauty", "Comfort"}) do
		PS.SetLocalFloat(tank .. " " .. name .. " indicator value", PS.GetLocalFloatOrDef(tank .. " " .. name .. "Indicator", 0))
	end
	PS.GetLocalStringOrDef("1 Cup", "None")
	PS.GetLocalStringOrDef("2 Cup", "None")
	local now = PS.GetLocalFloatOrDef("Player in game time", 0)
	PS.GetLocalIntOrDef("Spam Time", math.floor(now))
end

-- The characters' page's tip button: a tip is due, and a new tips control decides which.
function CharactersTip(message)
	PrepareTips()
	PS.SetLocalBool("Show next tip", true)
	SendMessage("Characters tips", "clear children list")
	SendMessage("Characters tips", "template CharactersTipsTemplate")
	SendMessage("Characters tips", "defineText [locale] " .. PS.GetGlobalStringOrDef("temp:locale", "English"))
	SendMessage("Characters tips", "create top instance")
end

-- The tank screen's characters, before they are built: the tutorial leads only a player whose
-- "inTutorial" is true (a new player: the first storage and the players dialog set it), so a
-- player who never started it is not in it and the tutorial takes none of the tank's clicks; the
-- tips find what they compare.
function TankCharacters(message)
	if not PS.IsLocalNameDefined("inTutorial") then
		PS.SetLocalBool("inTutorial", false)
	end
	PrepareTips()
end
