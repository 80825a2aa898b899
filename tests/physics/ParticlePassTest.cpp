#include "SimulationFixture.h"
