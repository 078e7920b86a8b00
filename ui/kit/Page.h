#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

/** What the editor frame knows of a page: its name for `--page`, re-reading the processor's
    state, its layout, whether it can go into a window of its own, and being shown or hidden.
    A page is not itself the component the frame shows: `getPageComponent` names it, so a page can
    be a component that derives from Page as well, or a small object that arranges several
    components the frame holds. The frame owns the page table; a page includes the kit, never the
    frame. A page answers the batch actions its row of the page table names (`--do NAME:ARG`,
    docs/BATCH.md) through runAction. Thread: message. */
class Page
{
public:
    virtual ~Page() = default;

    /** The name `--page` shows it by ("mod"); names below it read "mod/lfo1". Given by the page
        table when the page joins it. */
    const juce::String& getPageName() const noexcept { return pageName; }
    void setPageName (const juce::String& name) { pageName = name; }

    /** The component that stands in the page area, and in the page's window when detached. */
    virtual juce::Component& getPageComponent() = 0;
    /** Re-reads everything the page shows from the processor's state (after a preset load, an
        undo, a layer reset). */
    virtual void refreshFromState() {}
    /** The frame's poll (every 200 ms): the page shows what changed elsewhere without a change of
        the whole state (a layer switched off on the mixer). */
    virtual void pollState() {}
    /** After the style changed while the page is built: sets again the colours it chose from the
        palette (a fresh page in the new style chooses the same). */
    virtual void restyle() {}
    /** Lays the page out in `area` of the frame's content. */
    virtual void layoutPage (juce::Rectangle<int> area) { getPageComponent().setBounds (area); }
    /** Whether the page can be moved into a window of its own. */
    virtual bool isDetachable() const { return true; }
    /** The size of the page's window when it is first moved into one; by default the size the
        page has in the frame. */
    virtual juce::Point<int> getDetachedSize() { auto& c = getPageComponent(); return { c.getWidth(), c.getHeight() }; }
    /** The page's tab was shown (true) or another tab was (false). */
    virtual void setPageShown (bool shown) { getPageComponent().setVisible (shown); }
    /** Chooses what the page shows under its name before its tab is shown: `sub` is the part of a
        `--page` name after the slash, empty for the page's own name. */
    virtual void showSubPage (const juce::String& sub) { juce::ignoreUnused (sub); }
    /** Puts the page's component, hidden, into the frame's content when the table is built. */
    virtual void placeIn (juce::Component& content) { content.addChildComponent (getPageComponent()); }
    /** Gathers the page's components under `parent`: the page's own component on the way into
        its window, the frame's content on the way back. */
    virtual void moveInto (juce::Component& parent)
    {
        auto& c = getPageComponent();
        if (&parent != &c)
            parent.addAndMakeVisible (c);
    }

    /** Runs the batch action `name`, one of those its row of the page table names, as the page's
        controls would; the lines it prints go to `out`. False with an error text for a refused
        argument (the run exits 2); true with an error text when it was tried and failed (exits 1). */
    virtual bool runAction (const juce::String& name, const juce::String& arg, juce::StringArray& out, juce::String& error)
    {
        juce::ignoreUnused (arg, out);
        error = "unknown action \"" + name + "\"";
        return false;
    }
    /** A batch action's file argument: an absolute path as it is, else under the working folder. */
    static juce::File actionFile (const juce::String& path)
    {
        return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }
    /** A batch action's whole-number argument ("3", "-2") into `n`; false with an error text
        naming the action for anything else. */
    static bool actionNumber (const juce::String& name, const juce::String& arg, int& n, juce::String& error)
    {
        const auto t = arg.trim();
        if (t.isEmpty() || ! t.containsOnly ("-0123456789") || t.lastIndexOfChar ('-') > 0)
        {
            error = name + ": \"" + arg + "\" is not a number";
            return false;
        }
        n = t.getIntValue();
        return true;
    }

private:
    juce::String pageName;
};
