#include "gravity.h"
