/*
 * Binds references to the processor's song and engine, copying neither.
 */
#include "instrument/SongParts.h"
#include "instrument/PluginProcessor.h"

SongParts::SongParts (OndavellProcessor& p) noexcept : song (p.song), songEngine (p.songEngine) {}
