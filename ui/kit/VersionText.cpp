/*
 * Returns the text of ONDAVELL_VERSION, or 0.0.0 when the build defines none.
 */
#include "ui/kit/VersionText.h"

#ifndef ONDAVELL_VERSION
 #define ONDAVELL_VERSION "0.0.0"
#endif

juce::String versionText()
{
    return ONDAVELL_VERSION;
}
