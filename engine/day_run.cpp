#include "day_run.h"
