/*
 * Hosts the editor in a scroller, gives it the visible room or its minimum size, whichever is
 * larger, and turns sub-page names into editor calls.
 */
#include "ui/fm/FmPage.h"

FmPage::FmPage (FmEngine& engine, const ChainEditorMaker& makeChainEditor) : editor (engine, makeChainEditor)
{
    scroller.setName ("fmScroller");
    scroller.setScrollBarsShown (true, true);
    // False leaves ownership here: the editor is a member, so the viewport must not delete it.
    scroller.setViewedComponent (&editor, false);
}

void FmPage::layoutPage (juce::Rectangle<int> area)
{
    scroller.setBounds (area);
    // A scroll bar one way takes room the other way: two passes settle which bars show.
    const int bar = scroller.getScrollBarThickness();
    bool across = false, down = false;
    // The second pass catches a vertical bar that makes the width too small.
    for (int pass = 0; pass < 2; ++pass)
    {
        across = area.getWidth() - (down ? bar : 0) < FmEditor::minimumWidth;
        down = area.getHeight() - (across ? bar : 0) < FmEditor::minimumHeight;
    }
    editor.setSize (std::max (area.getWidth() - (down ? bar : 0), FmEditor::minimumWidth),
                    std::max (area.getHeight() - (across ? bar : 0), FmEditor::minimumHeight));
}

void FmPage::setPageShown (bool shown)
{
    scroller.setVisible (shown);
}

void FmPage::showSubPage (const juce::String& sub)
{
    if (sub == "fx")
    {
        editor.showFx (true);
        return;
    }
    editor.showFx (false);
    // "op3" chooses index 2; "op" or "opx" only leaves the FX tab.
    if (sub.startsWith ("op") && sub.substring (2).containsOnly ("0123456789") && sub.length() > 2)
        editor.chooseOperator (sub.substring (2).getIntValue() - 1);
}
