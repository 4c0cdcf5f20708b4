-- The layered animation's script (mults.xml): the orange fish swims a lazy loop, the blue one
-- crosses the lagoon, turns round once (a mirror cannot be undone) and then keeps coming in from
-- the right; the plant in front sways about its base and bubbles rise beside it. The layer
-- "Show" holds the gallery's effects, hidden until a button starts one (see the end).

local time = 0
local blueTurned = false

-- Where in the window each effect of the "Show" layer starts, so that all of it can be seen;
-- and which of them never end by themselves.
local showPlaces = {
	Bubbles = {150, 0}, Fountain = {150, 30}, Trail = {150, 125},
	Burst = {150, 125}, Glints = {150, 70}, Fireworks = {150, 170},
}
local endless = {Bubbles = true, Trail = true, Fountain = true}

function AnimationReset()
	time = 0
	blueTurned = false
end

function AnimationInit()
	local front = Lagoon.Front
	-- The plant turns about the middle of its bottom edge: the pivot sits half its height below
	-- the centre.
	front.plant.x = 40
	front.plant.y = 64
	front.plant.rotY = -64
	front.bubbles.x = 250
	front.bubbles.y = 36
	front.bubbles:Do("Reset")
	Lagoon.Water.blue.x = 40
	Lagoon.Water.blue.y = 170
	Lagoon.Water.blue.scale = 0.8
	for name in pairs(showPlaces) do Lagoon.Show[name].isVisible = false end
end

function AnimationDo(dt)
	time = time + dt
	local water = Lagoon.Water

	local orange = water.orange
	orange.x = 150 + 70 * math.sin(time * 0.4)
	orange.y = 110 + 14 * math.sin(time * 1.3)
	orange.angle = 8 * math.cos(time * 1.3)

	local blue = water.blue
	if not blueTurned then
		blue.x = blue.x + 45 * dt
		if blue.x > 250 then
			blue:Do("WrapH")
			blueTurned = true
		end
	else
		blue.x = blue.x - 60 * dt
		if blue.x < -60 then blue.x = 360 end
	end
	blue.y = 170 + 6 * math.sin(time * 2)

	Lagoon.Front.plant.angle = 5 * math.sin(time * 0.9)
	Lagoon.Front.layer.y = 2 * math.sin(time * 0.5)
end

-- The gallery's effect buttons send "lua:GalleryStartEffect" with an effect's name: the effect
-- starts again from its place (a hidden effect stands still, so showing it is not enough). An
-- effect that never ends by itself is taken off the stage by the next press of its button.
function GalleryStartEffect(name)
	local show = Lagoon and Lagoon.Show
	local effect = show and show[name]
	if effect == nil or showPlaces[name] == nil then
		WriteToLog("Gallery: the stage has no effect " .. name)
		return
	end
	if endless[name] and effect.isVisible then
		effect.isVisible = false
		return
	end
	effect.x = showPlaces[name][1]
	effect.y = showPlaces[name][2]
	effect.isVisible = true
	effect:Do("Reset")
end

-- The particles page shows its effects on its own dark water: the lagoon leaves the stage (its
-- bubbles stand still while hidden).
function GalleryStage(kind)
	if Lagoon == nil or kind ~= "particles" then return end
	Lagoon.Water.layer.isVisible = false
	Lagoon.Front.layer.isVisible = false
	Lagoon.Front.bubbles.isVisible = false
end
