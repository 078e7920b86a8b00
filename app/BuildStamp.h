#pragma once

/** Gives the settings panel the date and time this application was built. */
void stampTheBuild();
