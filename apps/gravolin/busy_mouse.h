// The pointer while files are worked on: a mouse form of the program's own.
#pragma once

void show_busy();
void show_arrow();
