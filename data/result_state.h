// What the battle's result screen and its learned-tactic announcements show.
#pragma once

#include "data/types.h"

extern char gMessageTitle[TITLE_TEXT_SIZE];   // the verdict, or the category of a lesson learned
