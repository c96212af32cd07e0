// A boot as the hardware saw it, one line a step, to compare with the boot as it should be.
#pragma once

#include <string>
#include <vector>

#include "tests/board/board.h"

using Timeline = std::vector<std::string>;

// Characters in a row make one step. So does an unbroken pass over consecutive cache lines that
// writes each back before it invalidates it in the instruction cache: "lines <first>..<last>".
Timeline timeline(const Board& board);

Timeline operator+(Timeline left, const Timeline& right);
