- A fish's line script: each fish takes the next line when its action timer runs out or its way
- ends, and the first again after the last. A line beginning with "-" is a note; empty lines are
- left out. A range "a..b" is a number of seconds picked between a and b.

- swim about for a while
swim 3..6
- come close to a water plant and look at it (swims on when the tank has none)
study 4..6

- pass by a plant's point again and again
around 6..8
- slip behind the nearest plant in front
hide 3..4
swim 2..4
- gather with the other fish of the kind, if enough are free
school
swim 4..8
