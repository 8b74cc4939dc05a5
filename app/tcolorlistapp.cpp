// tcolorlistapp.cpp: the main window is the colour list dialog, made from "COLORLIST".
#include "app/tcolorlistapp.h"

#include <new>

#include "colorlist/tcolorlistdialog.h"

TColorListApp::~TColorListApp() {}

// A failed allocation leaves MainWindow null, which the application reports as a main
// window that was not made.
void TColorListApp::InitMainWindow() {
    MainWindow = new (std::nothrow) TColorListDialog(nullptr, "COLORLIST");
}
