#pragma once

class OndavellProcessor;
namespace Seq { class Engine; class Song; }

/** The processor's song and the engine that plays it: what the MIDI page's views and the song
    actions reach. A view of the processor's own members (same names); it holds references, so
    the processor outlives it. Thread: message. */
struct SongParts
{
    /** The song and engine of `processor`. Not explicit: a song page takes the processor where it
        takes its song. */
    SongParts (OndavellProcessor& processor) noexcept;

    Seq::Song& song;
    Seq::Engine& songEngine;
};
