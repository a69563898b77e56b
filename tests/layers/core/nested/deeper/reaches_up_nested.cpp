// A core source two folders down that reaches up into engines/: the check reads every file
// under a layer's folder, so it must refuse this one too.
#include "core/tarvex.h"
#include "engines/engine.h"
