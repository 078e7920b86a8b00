#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include "ui/kit/KeptLayer.h"
#include "ui/kit/SceneKey.h"
#include <functional>

class FmEngine;

namespace FmUI
{
/** The voices of the FM engine's bank, one 23 px row each from 8 px down: number, algorithm
    miniature, name and algorithm number, the current voice highlighted. A click asks the owner
    for that voice; a dropped .syx file asks it to load the file. Reads the engine only.
    The shown rows are kept as one picture with the card under them, made again only when what
    they show or what lies under them changes. Thread: message. */
class ListeBanque : public juce::Component, public juce::FileDragAndDropTarget, public juce::SettableTooltipClient
{
public:
    static constexpr int haut = 8;
    static constexpr int ligne = 23;

    ListeBanque() = default;

    /** The voice row at height y, or -1 (above the rows, or past the voices held). */
    int ligneA (int y) const noexcept;
    /** The height the rows need (the list grows to it inside its scroller). */
    int wantedHeight() const noexcept;
    /** The algorithm (1..32) of bank voice i: the low five bits of byte 110, plus one. */
    int algorithmOf (int i) const noexcept;
    /** The first file of `names` that ends in ".syx" (case ignored), or empty. */
    static juce::String firstSyx (const juce::StringArray& names);

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    bool isInterestedInFileDrag (const juce::StringArray&) override;
    void fileDragEnter (const juce::StringArray&, int, int) override;
    void fileDragExit (const juce::StringArray&) override;
    void filesDropped (const juce::StringArray&, int, int) override;

    std::function<void (int)> onChoice;
    std::function<void (const juce::File&)> onFile;
    FmEngine* engine = nullptr;
    int hoveredRow = -1;
    bool dragOver = false;

    /** The next paint draws the rows again instead of copying them. */
    void forgetPicture() noexcept { picture.forget(); }

private:
    int voiceCount() const noexcept;
    void paintRows (juce::Graphics&);
    /** Reads all that the rows show (voices, current and hovered row, drop outline, size and
        colours); true when it changed since the picture was made. */
    bool contentChanged();

    KeptOverdraw picture;
    SceneKey contenu;
};
} // namespace FmUI
