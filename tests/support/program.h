// A fresh start of every module of the program, for tests that run it in-process.
#pragma once

namespace program {

// Releases what an earlier test left on the far heap and puts every module's state back
// to what it is when the program starts.
void reset();

} // namespace program
