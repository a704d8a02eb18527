#include "day_fits.h"
