#include "boot/state_area.h"

// The link script places this section and refuses all other writable data.
[[gnu::section(".bss.state_area")]] StateArea state_area;
