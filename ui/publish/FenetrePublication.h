#pragma once
#include "online/publication/PublishRun.h"
#include "online/publication/PublishChecks.h"
#include "core/events/PollTicker.h"
#include "ui/kit/OpaqueCover.h"
#include <juce_gui_basics/juce_gui_basics.h>
#include <array>

/** The developer's tool that puts one of the user's sounds on the catalogue site: a dark veil over
    the whole top-level window with a 520 x 360 panel in its middle showing the sound's name and
    cover, four check rows (samples, description and tags, cover, demo takes), a status text, an
    admin-password field shown only when the upload script asks for it, and "Publish", "Close" and
    "Render". When the name is online as another developer's sound, the status asks whether to
    replace it and "Replace" shows: only that click publishes over their sound.

    Publishing renders the missing take previews first (through `rendrePrise`, watched every
    500 ms, given up after 240 ticks), then hands the run to the process-wide publishing owner
    (packing, password file, upload script), whose result comes back through an asynchronous
    message holding a weak reference: a closed window only drops it.

    Batch runs read the props `message`, `reussi`, `echec`, `occupe` and `controle1`..`controle4`
    (the rows' texts) and `otherAuthorName` (the author whose sound the name holds, while the window
    asks) from the tree dump, and wait while `occupe` is set. Thread: message. */
class FenetrePublication : public juce::Component, public OpaqueCard, private PollTicker::Client
{
public:
    using Controle = PublishChecks::Controle;

    explicit FenetrePublication (const juce::File& preset);
    ~FenetrePublication() override;

    /** Renders (again) the preview WAV of one take slot of a preset in the background; may be empty. */
    std::function<void (const juce::File&, int)> rendrePrise;
    /** Asks the owner to close and delete the window. */
    std::function<void()> demandeFermeture;
    /** Tells the owner that the sound was published. */
    std::function<void()> publie;
    /** The settings of the runs this window starts (tests put their own script, node and limit here). */
    PublishRun::Settings settings = PublishRun::Settings::defaults();

    /** Recomputes the check rows, the cover, the takes and the previews to render; shows or hides
        "Render", enables "Publish" and repaints. */
    void verifier();
    /** Starts a run (renders missing previews first when it can). */
    void publier();
    /** Asks the host to render the missing previews. */
    void rendreDemos();
    /** One watch of the previews (every 500 ms). */
    void tick();

    const std::array<Controle, 4>& getControls() const noexcept { return controles; }
    const juce::String& getMessage() const noexcept { return message; }
    bool succeeded() const noexcept { return reussi; }
    bool failed() const noexcept { return echec; }
    bool isBusy() const noexcept { return occupe; }
    /** The panel's rectangle in the window. */
    juce::Rectangle<int> panelBounds() const;
    /** The panel: its fill is opaque. */
    Card opaqueCard() const override;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override;

    static constexpr int panelWidth = 520, panelHeight = 360, cornerRadius = 8;
    static constexpr int periodMs = 500, tickMax = 240;

    juce::TextButton boutonPublier { "Publish" }, boutonFermer { "Close" }, boutonRendre { "Render" },
        boutonRemplacer { "Replace" };
    juce::TextEditor motDePasse;

private:
    bool frameTick() override;
    void stopWith (const juce::String& text);
    void handleResult (const PublishRun::Outcome& outcome);
    /** Repaints and mirrors the state into the component's properties. */
    void showState();

    juce::File fichier;
    juce::Image couverture;
    std::array<Controle, 4> controles;
    juce::Array<int> prises, aRendre;
    juce::String message;
    juce::String host;
    juce::String otherAuthorName;
    bool reussi = false, echec = false, occupe = false, publierApres = false, replaceAccepted = false;
    int attente = 0;

    JUCE_DECLARE_WEAK_REFERENCEABLE (FenetrePublication)
    JUCE_DECLARE_NON_COPYABLE (FenetrePublication)
};
