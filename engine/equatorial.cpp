#include "equatorial.h"
