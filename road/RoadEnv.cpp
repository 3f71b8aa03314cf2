#include "road/RoadEnv.h"
