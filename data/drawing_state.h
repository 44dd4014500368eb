// State of the battle's drawing that outlives one frame.
#pragma once

// Offset of the rain and snow particles, + 2 per drawn frame while the weather lasts. It is kept
// below WEATHER_DRIFT_PERIOD: the particles repeat after that many pixels of drift, so the
// picture is the same and the cell never overflows in a long session.
extern int gWeatherDrift;
const int WEATHER_DRIFT_PERIOD = 2640;
