#pragma once
#include "ui/publish/FenetrePublication.h"
#include <memory>

/** The owner of the publish window (at most one at a time), in the role the sound explorer plays:
    it shows the window over a top-level component, deletes it on a close request (posted, so the
    window is never deleted inside one of its own callbacks), and renders take previews for it on
    a worker of its own with the instrument's offline preview renderer. It backs the page
    `publish` and its batch action `publish-password:TEXT`. Thread: message. */
class PublishHost
{
public:
    PublishHost();
    ~PublishHost();

    /** Shows a new window for `preset` over `top` (its whole area), replacing any open one. */
    FenetrePublication& open (juce::Component& top, const juce::File& preset);
    /** Deletes the window. */
    void close();
    /** The open window, or null. */
    FenetrePublication* window() const noexcept { return current.get(); }

    /** Called after a publication succeeded (the explorer's re-read); may be empty. */
    std::function<void()> publie;

    /** Renders the preview of take `slot` of `preset` on the worker (returns at once). */
    void rendrePrise (const juce::File& preset, int slot);

    /** The page names ("publish"). */
    static const juce::StringArray& names();
    /** The batch actions ("publish-password"). */
    static const juce::StringArray& actionNames();
    /** `publish-password:TEXT` types TEXT into the password field (waiting first while a run goes)
        and presses Return; false with `error` set when no window or no field is shown. */
    bool run (const juce::String& action, const juce::String& arg, juce::String& error);

private:
    std::unique_ptr<FenetrePublication> current;
    juce::ThreadPool renders { 1 };

    JUCE_DECLARE_WEAK_REFERENCEABLE (PublishHost)
    JUCE_DECLARE_NON_COPYABLE (PublishHost)
};
