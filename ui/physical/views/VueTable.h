#pragma once
#include <juce_gui_basics/juce_gui_basics.h>

class PhysiqueParams;
namespace Physique { struct ReglagesTable; }

namespace PhysiqueUI
{
/** The piano body's frequency response from 30 Hz to 12 kHz, run through the engine's own
    soundboard design at 48 kHz for the chosen board, size, lid and microphone, with the lid and
    microphone in words. Narrower than 300 px it has no header and two caption lines. Paint
    only; clicks pass through; the owner sets `params` and repaints it. Thread: message. */
class VueTable : public juce::Component
{
public:
    VueTable();
    void paint (juce::Graphics&) override;

    /** The response in dB at f Hz of the engine's design for these settings. */
    static float reponseDb (const Physique::ReglagesTable& r, float hertz);
    static const char* titre (int board, int model) noexcept;
    static const char* texteCouvercle (float lid) noexcept;
    static const char* texteMicro (float mic) noexcept;

    PhysiqueParams* params = nullptr;
};
} // namespace PhysiqueUI
