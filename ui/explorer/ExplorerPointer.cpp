// The explorer's pointer: the hovered target and what a click on a chip, a header or the heart does.
#include "ui/explorer/ExplorerPointer.h"
#include "ui/explorer/NavigateurPresets.h"

// Gives one number for whatever lies under the point, in the same order of tests as `down`, so
// what is lit is what a click acts on. Chip 3 of an open panel gives 1003.
int ExplorerPointer::targetAt (juce::Point<float> p) const
{
    if (owner.chipPanel.getOpenPanel() != 0)
        if (const int j = owner.chipPanel.chipAt (p); j >= 0)
            return 1000 + j;
    if (owner.isCompact())
        return owner.compactHeader.targetAt (p);
    if (const auto* c = owner.header.targetAt (p))
        return c->id;
    return owner.currentSound.getHeartZone().contains (p) ? 9994 : -1;
}

void ExplorerPointer::move (juce::Point<float> p)
{
    const int id = targetAt (p);
    // Repaints only when the target changes, so moves inside one target cost no painting.
    if (id != survol)
    {
        survol = id;
        owner.repaint();
    }
    owner.setMouseCursor (id >= 0 ? juce::MouseCursor::PointingHandCursor : juce::MouseCursor::NormalCursor);
}

void ExplorerPointer::exit()
{
    if (survol != -1)
    {
        survol = -1;
        owner.repaint();
    }
}

void ExplorerPointer::down (juce::Point<float> p)
{
    auto& chips = owner.chipPanel;
    if (chips.getOpenPanel() != 0)
        if (const int j = chips.chipAt (p); j >= 0)
        {
            chips.toggleChip (j);
            return;
        }
    if (owner.isCompact())
    {
        const int id = owner.compactHeader.targetAt (p);
        if (id >= 0)
            owner.headerActions.compactTarget (id);
        // Returns on a miss too, so the full form's header and heart are not tested while compact.
        return;
    }
    if (const auto* c = owner.header.targetAt (p))
    {
        // A copy: the action lays the header out again.
        const auto action = c->action;
        action();
        return;
    }
    // Without a `courant` callback `indexCourant` gives -1, and a click on the heart then does
    // nothing.
    if (owner.currentSound.getHeartZone().contains (p))
        if (const int i = owner.indexCourant(); i >= 0)
            owner.fileActions.basculerLike (i);
}
