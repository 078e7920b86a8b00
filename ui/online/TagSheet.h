#pragma once
#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>
#include <vector>

class NavigateurTactivane;

/** The sound browser's tag sheet: rows of chips for the instrument sub-types, styles and
    characters, each with the number of sounds the list would hold with it, then "Clear" and
    "Show N sounds". Laid over the browser on a veil. Thread: message. */
class TagSheet : public juce::Component
{
public:
    struct Cible
    {
        juce::Rectangle<float> zone;
        std::function<void()> action;
    };
    struct Rangee
    {
        juce::String libelle;
        int genre = 0;
        juce::StringArray valeurs;
    };

    explicit TagSheet (NavigateurTactivane& nav);

    juce::Array<Rangee> rangees() const;
    /** Lays the sheet out for its width (and draws when g is set); returns the height needed. */
    float poser (juce::Graphics* g);
    /** Bounds under the title row at the height the content needs. */
    void ajuster();

    void paint (juce::Graphics&) override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;

    std::vector<Cible> cibles;

private:
    NavigateurTactivane& nav;
};
