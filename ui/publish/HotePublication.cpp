/*
 * Opens the publish window over a component, answers its requests and renders take previews for it
 * on a thread pool. Requests that could delete the window are posted to the message loop, and each
 * callback reaches the host through a weak reference. A batch action fills in the password field
 * and submits it.
 */
#include "ui/publish/HotePublication.h"
#include "instrument/operations/PreviewRender.h"
#include "library/DemoTakes.h"

HotePublication::HotePublication() = default;

HotePublication::~HotePublication()
{
    // The window goes first, so it can queue no more renders while the pool is asked to stop and
    // given up to 60 seconds.
    window = nullptr;
    renders.removeAllJobs (true, 60000);
}

FenetrePublication& HotePublication::ouvrir (juce::Component& top, const juce::File& preset)
{
    // Deletes the old window before the new one is built; the assignment below alone would let
    // both exist for a moment.
    window = nullptr;
    window = std::make_unique<FenetrePublication> (preset);
    juce::WeakReference<HotePublication> self (this);
    window->rendrePrise = [self] (const juce::File& f, int slot) { if (auto* h = self.get()) h->rendrePrise (f, slot); };
    window->demandeFermeture = [self]
    {
        juce::MessageManager::callAsync ([self] { if (auto* h = self.get()) h->fermer(); });
    };
    window->publie = [self]
    {
        juce::MessageManager::callAsync ([self] { if (auto* h = self.get(); h != nullptr && h->publie) h->publie(); });
    };
    // The constructor's check ran before rendrePrise was set, so a second one is needed for
    // "Render" to appear.
    window->verifier();
    window->setVisible (true);
    top.addAndMakeVisible (*window);
    window->setBounds (top.getLocalBounds());
    window->toFront (true);
    return *window;
}

void HotePublication::fermer()
{
    window = nullptr;
}

void HotePublication::rendrePrise (const juce::File& preset, int slot)
{
    renders.addJob ([preset, slot]
    {
        const auto etat = PresetPreviewRenderer::lireEtatPrises (preset);
        // The takes are read when the job runs, possibly long after it was queued, so the slot may
        // no longer exist; the job then does nothing.
        if (slot >= 0 && slot < (int) etat.prises.size())
            PresetPreviewRenderer::renderPreview (preset, etat.prises[(size_t) slot].midi,
                                                  PresetPreviewRenderer::previewWavFileFor (preset, slot));
    });
}

const juce::StringArray& HotePublication::names()
{
    static const juce::StringArray n { "publish" };
    return n;
}

const juce::StringArray& HotePublication::actionNames()
{
    static const juce::StringArray n { "publish-password" };
    return n;
}

bool HotePublication::run (const juce::String& action, const juce::String& arg, juce::String& error)
{
    if (action != "publish-password")
    {
        error = "unknown action " + action;
        return false;
    }
    const auto start = juce::Time::getMillisecondCounter();
    // Results reach the window as posted messages, so waiting has to run the message loop. That
    // loop may also close the window, hence the null test on each turn.
    while (window != nullptr && window->estOccupe() && juce::Time::getMillisecondCounter() - start < 120000)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    if (window == nullptr || ! window->motDePasse.isVisible())
    {
        error = window == nullptr ? "publish-password needs the publish window (--page publish)"
                                  : "the publish window does not ask for a password";
        return false;
    }
    window->motDePasse.setText (arg, false);
    window->motDePasse.onReturnKey();
    return true;
}
