#include "app/Application.h"
#include "app/WinMain.h"
#include "engine/lua/LuaApi.h"

int main(int argc, char** argv) {
    // Scripts see the whole script interface, registered as soon as the script state exists.
    SetLuaApiRegistration(&RegisterLuaApi);
    // SW_SHOWNORMAL: the window is shown as it was made.
    return WinMain(argc, argv, 1);
}
