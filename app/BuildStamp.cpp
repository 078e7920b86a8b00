// The build date and time reach only this file (cmake/Product.cmake), so that a configure, which
// takes a new stamp, rebuilds it and relinks the application, not every program that links the
// user interface.
#include "app/BuildStamp.h"
#include "ui/presetbar/ExportSettingsBox.h"

void stampTheBuild()
{
    ExportSettingsBox::setBuildStamp (ONDAVELL_BUILD_DATE, ONDAVELL_BUILD_TIME);
}
