#pragma once
// The area fill lives with the map state (map/model/wypelnianie.h).
#include "map/model/wypelnianie.h"
