// classlib.h: the whole class library.
#pragma once

#include "classlib/response_table.h"
#include "classlib/tapplication.h"
#include "classlib/tcontrol.h"
#include "classlib/tdialog.h"
#include "classlib/tlistbox.h"
#include "classlib/tmessage.h"
#include "classlib/tmodule.h"
#include "classlib/twindow.h"
#include "classlib/twindowsobject.h"
