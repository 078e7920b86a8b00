#pragma once
#include <juce_core/juce_core.h>

/** The application's settings file (~/.config/Tactivane.settings: the framework's properties in
    XML, root PROPERTIES, the instrument's state under "filterState" as a host state blob) checked
    before the framework reads it and before anything is written over it.

    Thread: message (file I/O), at start, before the settings are opened. */
namespace StoredSettings
{
/** The reason the settings text at `file` cannot be used whole, or ok: an empty, cut off,
    malformed or foreign file; a stored state whose text is not the framework's base-64 (a bad
    size, a foreign character, cut off), or whose blob is not a whole instrument's (HostState::check).
    `stateOnly` is set when only the stored state is at fault (the rest of the file is sound). */
juce::Result check (const juce::File& file, bool& stateOnly);

/** Keeps a damaged settings file aside once (DamagedFiles::keepAside, reported with the start on
    the first sound): moved away when the file itself is damaged, so the framework starts from
    empty settings; copied when only its stored state is, and written again without that state,
    so the other settings stay and the framework never reads it (a second start finds nothing to
    keep). Nothing happens to a missing or sound file. Returns the copy kept, or an empty File. */
juce::File keepDamagedAside (const juce::File& file);
} // namespace StoredSettings
