-- The hidden-object mode's scripts: what a find is worth, the speed bonus, the level's music, the
-- welcome panel and the hint seahorse's pace. start.lua runs this file (RunScript) after its own
-- functions; the way into and out of a level is the game's flow (game.lua).

-- Prices. A find is worth the base price times the stage's multiplier, and every further group
-- found in the level adds two; gold-rush pieces are worth 20 each, now and then half as much
-- again (an expensive piece). The etalon multiplier is what the play log measures against.
function GetBasePrice()
	return 10
end
function GetBaseMultiplier()
	return 1 + math.floor(PermanentStorage.GetLocalIntOrDef("CurrentStage", 0) / 5)
end
function GetEtalonBaseMultiplier()
	return 1
end

hiddenObjectExpensive = 0
function GetNextPrice(groupsFound)
	if PermanentStorage.GetLocalStringOrDef("CurrentMode", "") == "goldrush" then
		hiddenObjectExpensive = (math.random(5) == 1) and 1 or 0
		return 20 * (1 + 0.5 * hiddenObjectExpensive)
	end
	return GetBasePrice() * GetBaseMultiplier() + 2 * (groupsFound - 1)
end
function IsExpensive()
	return hiddenObjectExpensive
end

-- The level's money is paid in fives.
function RoundLevelMoney()
	local money = PermanentStorage.GetLocalIntOrDef("temp:Level money", 0)
	PermanentStorage.SetLocalInt("temp:Level money", math.floor(money / 5 + 0.5) * 5)
end

-- The bonuses of the statistics screen. Every hint left is worth 10; a won level pays for the time
-- it left, less the quicker it was won (a minute or less: 100, then 5 less for every 10 s); a
-- relaxed collector level pays for accuracy (60, less 10 for every miss); the diver's and the
-- gold rush's mega bonus is a tenth of the money found.
function GetHintBonus()
	return 10 * PermanentStorage.GetLocalIntOrDef("nHints", 0)
end
function GetTimeBonus()
	if PermanentStorage.GetLocalStringOrDef("temp:Exit type", "none") ~= "win" then
		return 0
	end
	local seconds = PermanentStorage.GetLocalFloatOrDef("temp:level finish time", 0)
	return math.max(0, 100 - 5 * math.floor(math.max(0, seconds - 60) / 10))
end
function GetAccuracyBonus()
	return math.max(0, 60 - 10 * hiddenObjectMisses)
end
function GetMegaBonus()
	return math.floor(PermanentStorage.GetLocalIntOrDef("temp:Level money", 0) / 10)
end

-- A find within three seconds of the one before earns a speed bonus of 5.
hiddenObjectLastHit = nil
hiddenObjectSpeedBonus = 0
local countHit = Clicks_AddHit
function Clicks_AddHit(clockTime)
	if countHit then
		countHit(clockTime)
	end
	if hiddenObjectLastHit ~= nil and clockTime - hiddenObjectLastHit < 3 then
		hiddenObjectSpeedBonus = 5
	else
		hiddenObjectSpeedBonus = 0
	end
	hiddenObjectLastHit = clockTime
	WriteToLog("Level: a find at " .. string.format("%.1f", clockTime) .. " s")
end
local startClicks = Clicks_Init
function Clicks_Init()
	if startClicks then
		startClicks()
	end
	hiddenObjectLastHit = nil
	hiddenObjectSpeedBonus = 0
	hiddenObjectMisses = 0
end
hiddenObjectMisses = 0
local countMiss = Clicks_AddMiss
function Clicks_AddMiss(clockTime)
	if countMiss then
		countMiss(clockTime)
	end
	hiddenObjectMisses = hiddenObjectMisses + 1
	WriteToLog("Level: a miss, " .. hiddenObjectMisses .. " so far")
end
function Clicks_GetLastClickSpeedBonus()
	return hiddenObjectSpeedBonus
end

-- The level's music: the developer keys stop it before a new level and start it after.
function FinishGameMusic()
	Sound:FadeOutAllTracks(0.5)
end
function StartGameMusic()
	Sound:FadeInTrack("theme", 1.0, true)
end

-- The welcome panel closes at a press: the big clock hands its flight to the play screen's
-- clock, the panel fades and the level's time starts. A press while it fades does nothing more.
function ISpyWelcomeClosed(message)
	if SendMessageReply("Welcome ispy modal dialog", "get state") ~= "showing" then
		return
	end
	WriteToLog("Level: the welcome panel closes")
	SendMessage("info panel clock", "hide")
	SendMessage("Welcome ispy modal dialog", "hide")
	SendMessage("GameField", "start timer")
end

-- The hint lesson's OK: the level's clock runs again and the lesson's window goes (after the
-- button's own press is over).
function ISpyHintClosed(message)
	SendMessage("GameField", "ISpyHint closed")
	SendMessage("post:ispy_hints", "clear children list")
end

-- The hint seahorse's pace. It swims up to the vessel slowly at first, darts out to the item
-- fast, and swims off the screen ever faster; a long way is swum faster than a short one.
function GetSwimInTimeScale1(progress)
	return 1 + progress
end
function GetSwimInTimeScale2(progress)
	return 1.5
end
function GetSwimOutTimeScale1(sinceSent)
	return 3
end
function GetSwimOutTimeScale2(progress)
	return 2
end
function GetSwimOutTimeScale3(progress)
	return 3 - 2 * progress
end
function GetSwimOutTimeScale4(sinceLeaving)
	return 1 + sinceLeaving
end
function GetSpeedupByDistance(length)
	return math.max(1, length / 150)
end
