#pragma once

struct ContexteVoix;

/** What the engine-level stages on the voice sum read of a block: a row's block value plus its
    modulation by the block's live sources (no key's curve). Thread: audio. */
namespace EngineLevelValues
{
/** Row i's modulation by the block's live sources, 0 when not finite. */
float mod (const ContexteVoix& c, int i) noexcept;
/** Row i's block value plus its modulation, clamped to lo..hi. */
float value (const ContexteVoix& c, int i, float lo, float hi) noexcept;
} // namespace EngineLevelValues
