#include "ephemeris.h"
