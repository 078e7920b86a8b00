#pragma once
#include <juce_core/juce_core.h>

/** The application's settings file (~/.config/Tactivane.settings: the framework's properties in
    XML, root PROPERTIES, the instrument's state under "filterState" as a host state blob) checked
    before the framework reads it and before anything is written over it.

    Thread: message (file I/O), at start, before the settings are opened. */
namespace StoredSettings
{
/** The reason the settings text at `file` cannot be used whole, or ok: an empty, cut off,
    malformed or foreign file; a stored state that is not a whole instrument's. `stateOnly` is set
    when only the stored state is at fault (the rest of the file is sound). */
juce::Result check (const juce::File& file, bool& stateOnly);

/** Keeps a damaged settings file aside (DamagedFiles::keepAside, reported): moved away when the
    file itself is damaged, so the framework starts from empty settings; copied when only its
    stored state is, so the other settings stay. Nothing happens to a missing or sound file.
    Returns the copy kept, or an empty File. */
juce::File keepDamagedAside (const juce::File& file);
} // namespace StoredSettings
