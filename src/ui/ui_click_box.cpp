#include "ui/ui_click_box.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(UIClickBox);
