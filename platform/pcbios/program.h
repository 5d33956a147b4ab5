// The program's entry, as the executable calls it once it has its PC: the `main` of park
// on our PC. Returns the exit status when the program returns to DOS.
#pragma once

int park_main();
