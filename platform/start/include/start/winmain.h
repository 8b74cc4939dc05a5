// winmain.h: the entry point of the program the run time starts.
//
// The program defines WinMain; the run time (runProgram) calls it once, with the program's
// module, no previous instance, its command line and its show state, and ends the process
// with the status it returns.
#pragma once

#include "windef.h"

int16_t PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                       int16_t nCmdShow);
