#pragma once

class ISpyItems;

// The developer's "find one for me": the front-most item (first in the level file) that is a
// current target, shown and not found is found as a click on it would find it. False when no
// such item is left.
bool AutoFindItem(ISpyItems& items);
