// tcolorlistapp.h: the application, whose only window is the colour list dialog.
#pragma once

#include "classlib/tapplication.h"

class TColorListApp : public TApplication {
public:
    TColorListApp(LPCSTR AName, HINSTANCE AnInstance, HINSTANCE APrevInstance, LPCSTR ACmdLine,
                  int16_t ACmdShow)
        : TApplication(AName, AnInstance, APrevInstance, ACmdLine, ACmdShow) {}
    ~TColorListApp() override;

    void InitMainWindow() override;
};
