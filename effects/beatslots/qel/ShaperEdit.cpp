#include "effects/beatslots/qel/ShaperEdit.h"

namespace qel
{
ShaperEdit::ShaperEdit()
{
    for (auto& p : phases) p.store (0.0f, std::memory_order_relaxed);
    publish();
}

uint64_t ShaperEdit::publish()
{
    auto copy = std::make_unique<ShaperSettings> (record);
    const uint64_t sum = copy->checksum();
    slot.publish (std::move (copy));
    return sum;
}

uint64_t ShaperEdit::edit (const std::function<void (ShaperSettings&)>& change)
{
    change (record);
    return publish();
}
} // namespace qel
