#include "sun.h"
