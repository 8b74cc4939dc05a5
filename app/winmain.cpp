// winmain.cpp: runs the one application object and returns its status.
#include "start/winmain.h"

#include "app/tcolorlistapp.h"

int16_t PASCAL WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine,
                       int16_t nCmdShow) {
    TColorListApp ColorListApp("QUORVALENT", hInstance, hPrevInstance, lpCmdLine, nCmdShow);
    ColorListApp.Run();
    return ColorListApp.Status;
}
