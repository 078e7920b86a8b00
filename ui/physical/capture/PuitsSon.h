#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

/** A drop well of an object card: SOFT (the object struck softly) or HARD (struck hard). Shows its
    caption and the recording's name, or a hint when empty, or "Analysing…" with the progress
    while its file is analysed. Takes a click, a right-click "Forget" menu (when `surOubli` is set
    and a recording is held) and the drop of exactly one .wav, .aif, .aiff or .flac.
    Thread: message. */
class PuitsSon : public juce::Component, public juce::FileDragAndDropTarget, public juce::SettableTooltipClient
{
public:
    PuitsSon (juce::String etiquette, juce::String invite);
    ~PuitsSon() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    /** The recording's name (empty: the slot is empty). */
    void setNomSon (const juce::String& nom);
    const juce::String& getNomSon() const noexcept { return nomSon; }
    /** While `enCours`, the well shows "Analysing…" and the progress (0 to 1). */
    void setAnalyse (bool enCours, float progres);
    bool isSurvole() const noexcept { return survole; }
    /** The text of the well's second line as painted. */
    juce::String texteLigne() const;

    const juce::String etiquette;
    const juce::String invite;
    std::function<void()> surClic;
    std::function<void()> surOubli;
    std::function<void (const juce::File&)> surFichier;
    /** False while another analysis runs: no file is taken then. */
    std::function<bool()> accepte;

private:
    void setSurvole (bool);

    juce::String nomSon;
    bool survole = false;
    bool analyse = false;
    float progres = 0.0f;
};
