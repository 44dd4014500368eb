/*
 * Defines the weather drift, which starts at 0 and takes only even values up to 2638.
 */
#include "data/drawing_state.h"

int gWeatherDrift;
