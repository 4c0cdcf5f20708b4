/*
 * Opens the distributor's web link and checks for its two logo images, both found through paths
 * relative to the working directory.
 */
#include "engine/system/DistributorLinks.h"

#include "engine/files/FileUtils.h"
#include "engine/files/Log.h"
#include "platform/system/DesktopOpener.h"

void OpenIfExists(const std::string& path) {
    if (!utils::FileExists(path)) return;
    if (!platform::OpenWithDesktop(path)) Log::WriteError(path + " ShellExecuteEx failed!");
}

void KespClick() { OpenIfExists("..\\website.url"); }

bool KespLogoExist() {
    return utils::FileExists("..\\fsdata\\logo_a.png") && utils::FileExists("..\\fsdata\\logo_na.png");
}
