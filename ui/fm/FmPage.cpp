#include "ui/fm/FmPage.h"

FmPage::FmPage (FmEngine& engine, const ChainEditorMaker& makeChainEditor) : editor (engine, makeChainEditor)
{
    scroller.setName ("fmScroller");
    scroller.setScrollBarsShown (false, true);
    scroller.setViewedComponent (&editor, false);
}

void FmPage::layoutPage (juce::Rectangle<int> area)
{
    scroller.setBounds (area);
    const bool narrow = area.getWidth() < FmEditor::minimumWidth;
    const int bar = narrow ? scroller.getScrollBarThickness() : 0;
    editor.setSize (std::max (area.getWidth(), FmEditor::minimumWidth), std::max (area.getHeight() - bar, 0));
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
    if (sub.startsWith ("op") && sub.substring (2).containsOnly ("0123456789") && sub.length() > 2)
        editor.chooseOperator (sub.substring (2).getIntValue() - 1);
}
