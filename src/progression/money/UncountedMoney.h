#pragma once

// Money already in the player's "Money" that the screen is still counting up in front of the
// player: a finished round is paid as its statistics open, and their rows count its money up
// after. A counter of "Money" (MoneyCounter) shows the stored amount less this part, so the
// number the player reads goes along with the statistics' count and never runs ahead of it.
//
// The statistics live in a layer above this one: they implement this and install themselves
// while their screen stands. With nothing installed nothing is being counted.
class UncountedMoney {
public:
    virtual ~UncountedMoney() = default;

    // The part of "Money" the screen has not counted up yet (0 or more).
    virtual int GetUncountedMoney() const = 0;

    // The source the counters ask from now on.
    static void Install(const UncountedMoney* source);
    // Takes the source away, when it is the one installed (a newer screen's stays).
    static void Remove(const UncountedMoney* source);
    // What the installed source has still to count; 0 without one.
    static int Get();
};
