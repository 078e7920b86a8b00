#pragma once
#include <juce_core/juce_core.h>

namespace PlimTrap
{
/** The body of section `name` in a rules text (between its "## name" heading line and the next
    line beginning with "## ", trimmed); empty when there is no such section. Thread: any. */
juce::String section (const juce::String& text, const juce::String& name);

/** The character index of the "## " of section `name`'s heading, or -1. A heading counts only at
    the start of the text or of a line, followed by a line end or the end of the text. Thread: any. */
int trouverSection (const juce::String& text, const juce::String& name);

/** The text with `line` added at the end of section `name` (the section is created at the end of
    the text when missing); trailing blank lines of the section collapse to one before the next
    heading. Thread: any. */
juce::String avecLigneDansSection (const juce::String& text, const juce::String& name, const juce::String& line);

/** The leading decimal number of a text (sign, digits, point, exponent); 0 when there is none.
    Thread: any. */
double nombreEnTete (const juce::String& text);

/** A number in general notation, six significant digits at most, no trailing zeros ("0.03",
    "3500", "1e-05"). Thread: any. */
juce::String nombreCourt (double v);

/** A rule set: an ordered map from normalised rule key to value text, looked up ignoring case.
    Setting a present key replaces its value in place; new keys are appended. Copied by value.
    Thread: any. */
class Regles
{
public:
    /** The common rules ("Règles") of a rules text, then those of "Règles " + profile when the
        profile is not empty; a later line wins for the same normalised key. */
    static Regles depuis (const juce::String& text, const juce::String& profile);

    /** The normalised form of a key: lower case, trimmed, the French accented letters é è ê à â ô
        û ù î ç replaced by their plain letters. */
    static juce::String cle (const juce::String& key);

    bool contient (const juce::String& key) const { return valeurs.containsKey (key); }
    juce::String valeur (const juce::String& key) const { return valeurs.getValue (key, {}); }
    void regler (const juce::String& key, const juce::String& value) { valeurs.set (key, value); }
    const juce::StringPairArray& toutes() const noexcept { return valeurs; }

    /** The value as a number (0 when it is not one), or `defaut` when the key is absent. */
    double nombre (const juce::String& key, double defaut) const;

    /** The value as a range min .. max (ends in either order; one number v gives v .. v), or
        `defaut` when the key is absent. */
    juce::Range<float> plage (const juce::String& key, juce::Range<float> defaut) const;

    /** The value as a list: items split at ",", trimmed, empty ones dropped, order and repeats
        kept; empty when the key is absent. */
    juce::StringArray liste (const juce::String& key) const;

private:
    juce::StringPairArray valeurs { true };
};
} // namespace PlimTrap
