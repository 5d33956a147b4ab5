// The DOS fill under test and the state of its adapter.
#pragma once

void dos_floodfill(int x, int y, int border);
// Whether a colour compare is begun and not yet ended.
bool dos_adapter_comparing();
