// winmain.h: the program's entry point, called once by the run time's start-up.
#pragma once

#include "windef.h"

int16_t PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                       int16_t nCmdShow);
