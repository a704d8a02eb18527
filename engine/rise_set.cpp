#include "rise_set.h"
