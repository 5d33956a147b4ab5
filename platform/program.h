// The program's entry, as a backend calls it once the machine is set up: the `main` of
// the program that runs on our PC. Returns the exit status.
#pragma once

int takorin_main();
