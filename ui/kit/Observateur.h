#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "core/events/PollTicker.h"
#include <functional>
#include <memory>

namespace PlimTrap
{
/** Watches the preset loaded in the preset bar: when it is a Plim Trap try and the user changes
    its sound, and the change has stayed the same for 4 seconds, offers in a bubble pointing at
    the die button to learn it (the edited sound becomes a liked sound of its profile, the change
    is written under "Ce que Plim Trap a vu"). The owner starts the observation (`demarrer`:
    one step every 2 s on the poll ticker).
    The millisecond counter and the date come from Horloge. Thread: message. */
class Observateur : private PollTicker::Client
{
public:
    /** `etatActuel` gives the whole-instrument state (or null), `presetActuel` the loaded preset
        file, `de` the die button the bubbles point at (not owned). */
    Observateur (std::function<std::unique_ptr<juce::XmlElement>()> etatActuel, std::function<juce::File()> presetActuel,
                 juce::Component* de);
    ~Observateur() override;

    static constexpr int periodMs = 2000;
    /** Starts the steps. */
    void demarrer() { PollTicker::join (*this, periodMs); }
    /** One observation step. */
    void observer();
    /** Frees the observer once no call-out box is left on the desktop; else checks again later. */
    void surveillerFermeture();

    /** The learning and refusal answers of the bubble offered last (what its buttons call). */
    void learn (const juce::StringPairArray& avant, const juce::StringPairArray& apres, const juce::String& nom, const juce::File& fichier);
    void decline();

    bool isBubbleOpen() const noexcept { return bulleOuverte; }
    /** The last acknowledgement text shown (or that would have been shown) after OUI. */
    const juce::String& getAcknowledgement() const noexcept { return acknowledgement; }
    /** The acknowledgement label's height for a message: 18 per line end + 58. */
    static int acknowledgementHeight (const juce::String& message);

private:
    bool frameTick() override
    {
        observer();
        return false;
    }

    std::function<std::unique_ptr<juce::XmlElement>()> etatActuel;
    std::function<juce::File()> presetActuel;
    juce::Component::SafePointer<juce::Component> de;
    std::shared_ptr<bool> vivant = std::make_shared<bool> (true);
    juce::File fichier;
    juce::StringPairArray valeursReference { true };
    juce::String derniereDescription, derniereProposee, acknowledgement;
    juce::uint32 instantDescription = 0;
    bool bulleOuverte = false;

    void offer (const juce::String& description, const juce::StringPairArray& current);
    void montrer (std::unique_ptr<juce::Component> content);
    void later (std::function<void()> step);

    JUCE_DECLARE_NON_COPYABLE (Observateur)
};
} // namespace PlimTrap
