#include "app/ui/picture_box.h"
