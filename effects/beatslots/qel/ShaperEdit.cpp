#include "effects/beatslots/qel/ShaperEdit.h"

namespace qel
{
ShaperEdit::ShaperEdit()
{
    for (auto& p : phases) p.store (0.0f, std::memory_order_relaxed);
    publish();
}

void ShaperEdit::publish()
{
    slot.publish (std::make_unique<ShaperSettings> (record));
}

void ShaperEdit::edit (const std::function<void (ShaperSettings&)>& change)
{
    change (record);
    publish();
}
} // namespace qel
