#include "menus/LeftSideBarItem.h"
