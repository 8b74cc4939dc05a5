// colorlist_ids.h: the control ids of the colour list dialog "COLORLIST".
#pragma once

#define ID_COLORLIST 101 // the colour list box (made by the dialog, not in the resource)
#define ID_ADD 102
#define ID_DELETE 103
#define ID_CLIPLEVEL 104 // the edit box of the clip level to add
#define ID_SWATCH 105    // the black frame on which the current colour is painted
#define ID_LISTFRAME 111 // the hidden frame that gives the list box its place
