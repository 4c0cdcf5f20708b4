-- The layered animation's script (mults.xml): the orange fish swims a lazy loop, the blue one
-- crosses the lagoon, turns round once (a mirror cannot be undone) and then keeps coming in from
-- the right; the plant in front sways about its base and bubbles rise beside it.

local time = 0
local blueTurned = false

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
