- The tank's line script: one tank-wide action a line, played in turn every NEXT_ACTION_TIME
- seconds of ini.xml and from the top again after the last. A line beginning with "-" is a note.
eat
effect
hidingGame
medic
goGame
