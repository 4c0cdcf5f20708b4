#include "app/WinMain.h"

// SW_SHOWNORMAL: the window is shown as it was made.
int main(int argc, char** argv) { return WinMain(argc, argv, 1); }
