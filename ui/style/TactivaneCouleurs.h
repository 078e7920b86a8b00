#pragma once
#include <juce_graphics/juce_graphics.h>

/** The front panel's palette: twelve process-wide colours, fixed for the life of the process (the
    panel keeps its own look in every style). Thread: any. */
struct TactivaneCouleurs
{
    static inline const juce::Colour fond { 0xff0b1117 };
    static inline const juce::Colour surface { 0xff111a21 };
    static inline const juce::Colour trait { 0xff1e2a33 };
    static inline const juce::Colour piste { 0xff1a252e };
    static inline const juce::Colour degradeHaut { 0xff25313c };
    static inline const juce::Colour degradeBas { 0xff111a21 };
    static inline const juce::Colour membrane { 0xff0a1f2b };
    static inline const juce::Colour toucher { 0xff5fe0ff };
    static inline const juce::Colour texteVif { 0xffe6eef2 };
    static inline const juce::Colour texteDoux { 0xff8b9aa5 };
    static inline const juce::Colour texteEteint { 0xff76858f };
    static inline const juce::Colour blanc { 0xffffffff };
};
