-- The second cut-scene's script. It runs in the same script state as the first one when the
-- same player plays both, and reads what the first left: how long the introduction was and how
-- often the reef was visited.

function Init()
    -- Played alone, the introduction's globals are not there: the movie's own length stands in.
    introLength = introLength or currentMovie:GetLength()
    reefVisits = reefVisits or 0
    -- The narrator answers sooner the longer the introduction was kept waiting.
    answerAt = math.max(0.2, 1.0 - introLength / 20)
end

-- The narrator's mouth speaks the second voice track.
function NarratorAnswers(object, t)
    object:AddVoiceSync(answerAt, "voice_narrator2")
end

-- The narrator leans towards the viewer, more on a later visit.
function NarratorLeans(object, t)
    local lean = math.min(reefVisits, 3)
    object.angle = lean * math.sin(t * math.pi)
    object.xZoom = 1 + 0.02 * lean * t
    object.yZoom = object.xZoom
end
