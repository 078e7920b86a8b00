#pragma once
#include "ui/fm/FmActions.h"
#include "ui/fm/FmEditor.h"
#include "ui/kit/Page.h"

/** The FM page in the editor's page table: the FM editor inside a scroller, laid out at least
    FmEditor::minimumWidth wide and FmEditor::minimumHeight high, so that a narrower page scrolls
    sideways to its right-hand cards and a lower one scrolls down to its lower row.
    Sub-pages: "fx" (the FX tab) and "opN" (operator N shown). Thread: message. */
class FmPage : public Page
{
public:
    FmPage (FmEngine& engine, const ChainEditorMaker& makeChainEditor);

    juce::Component& getPageComponent() override { return scroller; }
    void refreshFromState() override { editor.syncFromParams(); }
    void layoutPage (juce::Rectangle<int> area) override;
    void setPageShown (bool shown) override;
    void showSubPage (const juce::String& sub) override;
    bool runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error) override
    {
        return FmActions::run (editor, name, arg, out, error);
    }

    juce::Viewport scroller;
    FmEditor editor;
};
