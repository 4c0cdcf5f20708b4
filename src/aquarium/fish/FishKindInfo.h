#pragma once

class ElementReader;

// The numbers of a fish kind's "fishInfo" that the fish, its school's followers and a swimmer all
// read, each within its range: a kind's template may come from a download (a modded shop), and
// a speed or a time of nan, an infinity or -1e30 would run every later sum and conversion of the
// fish's way out of its range. One outside is reported at its attribute and held at the range's
// nearest end (ElementReader::GetFloatInRange).
//
//   <fishInfo acceleration="40" accTime="1.5" minPause="3" maxPause="8" minAction="2" minSpeed="40"
//             school="0" race="0.5" curiosity="0.6" .../>
struct FishKindInfo {
    // The most a speed (pixels a second) or an acceleration may be: far beyond the screen's width
    // in a second.
    static constexpr float kMostSpeed = 10000.0f;
    // The longest time (seconds) a kind may give: an hour.
    static constexpr float kLongestTime = 3600.0f;

    float acceleration = 0.0f;
    float accTime = 1.0f;  // a flare's life: never 0
    float minPause = 0.0f;
    float maxPause = 0.0f;
    float minSpeed = 0.0f;
    float school = 0.0f;  // 1 for a kind that leads three followers

    // Reads the numbers of the element (and checks those no one uses: minAction, race, curiosity).
    static FishKindInfo Read(const ElementReader& info);
};
