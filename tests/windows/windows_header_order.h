#pragma once
// One function per order of including <windows.h> and the library; each is true when
// the names of both meant what they should in its file.

bool windows_h_first();
bool windows_h_last();
