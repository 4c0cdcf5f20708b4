#include "core/xml/XmlVisitable.h"

// The class is defined in its header: its destructor runs for every node and attribute freed, so
// it is kept inline.
