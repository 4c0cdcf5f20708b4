/*
 * Defines PlayerAct's two counters; at zero, no input is being handled.
 */
#include "core/messages/PlayerAct.h"

int PlayerAct::_depth = 0;
int PlayerAct::_apart = 0;
