-- The first cut-scene's script, run in the movie player's own script state. Objects name these
-- functions in their "luaFunction"; each is called every frame with the object's view and the
-- movie's time from 0 to 1. Offsets set on the view last for that frame only.

-- Called once, after the file has run. Globals set here stay for every later movie of the same
-- player: the second cut-scene reads them.
function Init()
    reefVisits = (reefVisits or 0) + 1
    introLength = currentMovie:GetLength()
    -- A slow drift, one step per frame, that a coroutine keeps going.
    drift = coroutine.wrap(function()
        local phase = 0
        while true do
            phase = phase + 0.05
            coroutine.yield(math.sin(phase))
        end
    end)
end

-- The narrator's mouth (an animation with syncVoice): it speaks the first voice track half a
-- second into its own clock.
function NarratorSpeaks(object, t)
    object:AddVoiceSync(0.5, "voice_narrator1")
end

-- The narrator bobs gently over the movie.
function NarratorBobs(object, t)
    object.y = 4 * math.sin(t * math.pi * 6)
end

-- A jellyfish drifts sideways and breathes.
function JellyDrifts(object, t)
    object.x = 12 * drift()
    local breath = 1 + 0.05 * math.sin(t * math.pi * 8)
    object.xZoom = breath
    object.yZoom = 2 - breath
end

-- The title leans into place.
function TitleSways(object, t)
    object.angle = 4 * (1 - t) * math.sin(t * math.pi * 4)
end
