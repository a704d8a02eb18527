// The picture box: a persistent image drawn in pixel coordinates.
#pragma once
