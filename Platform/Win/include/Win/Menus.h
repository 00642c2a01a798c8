#pragma once
// Menu handles. The window layer's menus each own one; a handle stops being a
// menu when its menu is destroyed.
#include "Win/Types.h"

struct HMENU__;
using HMENU = HMENU__*;

HMENU CreateMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
