#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

class ADSREditor;

/** The folding band of the SAMPLER tab under the sampler page: its header button folds or
    unfolds it (folded, the header sums up the amp envelope's times), the "[ ]" button lets the
    open band take the whole page area, and the MATRIX button swaps the amp envelope for the
    layer's modulation matrix (a page of its own, handed in). Whether the band is folded is kept
    in the settings. The tab lays the band out; the band keeps its state and what shows.
    Thread: message. */
class AmpEnvelopeBand
{
public:
    AmpEnvelopeBand (ADSREditor& envelope, juce::Component& matrix);
    ~AmpEnvelopeBand();

    /** Names, colours and looks of the three buttons, added hidden to `parent`. */
    void placeIn (juce::Component& parent, juce::LookAndFeel& look);
    /** The buttons' colours from the current style's palette (the holder calls it again at a
        style change). */
    void appliquerCouleurs();

    bool isOpen() const noexcept { return open; }
    bool isMaximised() const noexcept { return maximised; }
    bool showsMatrix() const noexcept { return matrixShown; }

    /** The header's click: folds or unfolds the band and remembers it. */
    void toggleBand();
    /** The "[ ]" click: lets the open band take the whole SAMPLER area, or gives it back. */
    void toggleMaximised();
    /** Swaps the band between the amp envelope and the modulation matrix. */
    void toggleMatrix();
    /** The header's text: the open band's title, or the folded band's summary of the envelope. */
    void majBandeEnveloppe();
    /** Shows the maximise and MATRIX buttons and the envelope editor or the matrix exactly when
        the open band is on screen. */
    void updateBandVisibility();

    juce::TextButton headerButton { "AMP ENVELOPE" }, maximiseButton { "[ ]" }, matrixButton { "MATRIX" };

    /** Whether the band's page shows (its tab shown or detached, on its first sub-tab). */
    std::function<bool()> onScreen;
    /** The matrix re-reads the state before it shows. */
    std::function<void()> syncMatrix;
    /** The tab's layout, after a change of what the band takes. */
    std::function<void()> relayout;

private:
    ADSREditor& envelope;
    juce::Component& matrix;
    bool open = true, maximised = false, matrixShown = false;
};
