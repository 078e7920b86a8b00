/*
 * Keeps one publish window alive at most, connects its callbacks to this host and renders the
 * previews it asks for in the background. Closing is deferred through the message loop, while
 * render requests are queued directly. The batch action waits for the window to become idle before
 * it submits a password.
 */
#include "ui/publish/PublishHost.h"
#include "instrument/operations/PreviewRender.h"
#include "library/DemoTakes.h"

PublishHost::PublishHost() = default;

PublishHost::~PublishHost()
{
    current = nullptr;
    renders.removeAllJobs (true, 60000);
}

FenetrePublication& PublishHost::open (juce::Component& top, const juce::File& preset)
{
    // The previous window is destroyed, and leaves its ticker, before its successor is
    // constructed.
    current = nullptr;
    current = std::make_unique<FenetrePublication> (preset);
    juce::WeakReference<PublishHost> self (this);
    current->rendrePrise = [self] (const juce::File& f, int slot) { if (auto* h = self.get()) h->rendrePrise (f, slot); };
    current->demandeFermeture = [self]
    {
        juce::MessageManager::callAsync ([self] { if (auto* h = self.get()) h->close(); });
    };
    current->publie = [self]
    {
        juce::MessageManager::callAsync ([self] { if (auto* h = self.get(); h != nullptr && h->publie) h->publie(); });
    };
    // Repeats the check now that rendrePrise is set, since the visibility of "Render" depends on
    // it.
    current->verifier();
    current->setVisible (true);
    top.addAndMakeVisible (*current);
    current->setBounds (top.getLocalBounds());
    current->toFront (true);
    return *current;
}

void PublishHost::close()
{
    current = nullptr;
}

void PublishHost::rendrePrise (const juce::File& preset, int slot)
{
    // The job copies the file and slot and does not capture the host, so it needs neither host nor
    // window while it runs.
    renders.addJob ([preset, slot]
    {
        const auto etat = PresetPreviewRenderer::lireEtatPrises (preset);
        if (slot >= 0 && slot < (int) etat.prises.size())
            PresetPreviewRenderer::renderPreview (preset, etat.prises[(size_t) slot].midi,
                                                  PresetPreviewRenderer::previewWavFileFor (preset, slot));
    });
}

const juce::StringArray& PublishHost::names()
{
    static const juce::StringArray n { "publish" };
    return n;
}

const juce::StringArray& PublishHost::actionNames()
{
    static const juce::StringArray n { "publish-password" };
    return n;
}

bool PublishHost::run (const juce::String& action, const juce::String& arg, juce::String& error)
{
    if (action != "publish-password")
    {
        error = "unknown action " + action;
        return false;
    }
    const auto start = juce::Time::getMillisecondCounter();
    // Waits at most 120 seconds in 50 ms turns of the message loop. The unsigned subtraction stays
    // right when the millisecond counter wraps: from 4294967290 to 10 gives 16.
    while (current != nullptr && current->isBusy() && juce::Time::getMillisecondCounter() - start < 120000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    if (current == nullptr || ! current->motDePasse.isVisible())
    {
        error = current == nullptr ? "publish-password needs the publish window (--page publish)"
                                  : "the publish window does not ask for a password";
        return false;
    }
    // Sets the text without a change notification, then calls the Return handler directly, which
    // runs publier(). The true returned below means the password was submitted, not that the sound
    // was published.
    current->motDePasse.setText (arg, false);
    current->motDePasse.onReturnKey();
    return true;
}
