#pragma once
#include <array>
#include <atomic>
#include <cstdint>

namespace Physique
{
/** A captured struck object: its analysed partials and the first samples of its hit. Immutable
    once published through PhysiqueParams::archiver. */
struct TableCapturee
{
    int count = 0;
    float ratios[32] {};
    float rings[32] {};
    float levels[32] {};
    float root = 0.0f;
    float ring = 1.0f;
    char name[64] {};
    float hit[3072] {};
    int hitCount = 0;
    /** Serial given by the archive that holds the table (0 outside an archive); the voices key
        their mode-table caches by it, so a freed table's address reused later is never mistaken
        for the old table. Not part of the table's content. */
    uint64_t numero = 0;

    /** Same content (the first `count` partials, root, ring, name and the first `hitCount` hit
        samples, compared bit for bit); `numero` is not compared. Thread: any. */
    bool memeContenu (const TableCapturee& autre) const noexcept;
    /** The partial that sounds at the played key's pitch: partial min(count, capKey) - 1 for a
        key chosen (capKey >= 1), else the first partial of ratio 1 (within 1e-5), else 0.
        Thread: any. */
    int partielCle (int capKey) const noexcept;
};

/** The player's per-partial edits of one object's capture. Every field is atomic; `version`
    rises with every reset so that a cache built from the edits notices the change. Thread: any. */
struct RetouchesCapture
{
    std::array<std::atomic<float>, 32> editLevel {};
    std::array<std::atomic<float>, 32> editRing {};
    std::array<std::atomic<float>, 32> editTune {};
    std::array<std::atomic<int>, 32> editMute {};
    std::atomic<int> version { 0 };

    /** All 128 edits to 0, then version + 1. Thread: message. */
    void toutAZero() noexcept;
};
} // namespace Physique
