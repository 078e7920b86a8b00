#pragma once
// The Zav AV panel on its own settings in a real window, with band set-up and mouse helpers that
// go through the window's peer.
#include "modulation_gui/WidgetTestSupport.h"
#include "effects/proeq/ProEqParametres.h"
#include "ui/effects/zavav/ProEqPanneau.h"
#include "ui/effects/zavav/ZavAvPages.h"
#include <memory>

namespace zavavtest
{
struct Rig
{
    std::unique_ptr<ProEq::Parametres> p = std::make_unique<ProEq::Parametres>();
    int changes = 0;
    std::unique_ptr<ProEqUI::Panneau> panel;
    std::unique_ptr<guitest::TestWindow> window;

    /** Builds the panel (980 x 600) on the settings as they are now and shows it. */
    void open()
    {
        panel = std::make_unique<ProEqUI::Panneau> (*p, [this] { ++changes; });
        window = std::make_unique<guitest::TestWindow> (*panel, 980, 600);
    }
    void close()
    {
        window = nullptr;
        panel = nullptr;
    }
    ~Rig() { close(); }

    ProEqUI::Graphe& graph() { return panel->graphe; }
    ProEq::Bande& band (int k) { return p->bandes[(size_t) k]; }

    /** Puts band k in use with these fields. */
    void set (int k, int forme, float freq, float gain = 0.0f, float q = 1.0f, int pente = 1)
    {
        ZavAvPages::setBand (band (k), forme, freq, gain, q, pente);
    }

    /** A point of the graph at a frequency and a level. */
    juce::Point<float> at (double freq, double db = 0.0)
    {
        auto& g = graph();
        return { ProEqUI::Graphe::xDeFreq (freq, g.getWidth()), ProEqUI::Graphe::yDeDb (db, g.getHeight(), g.zoomDb) };
    }

    /** A left click on the graph, with keyboard modifiers held (Alt, Ctrl, Shift). */
    void click (juce::Point<float> pos, juce::ModifierKeys keys = {})
    {
        juce::ModifierKeys::currentModifiers = keys;
        widgettest::souris (graph(), pos, {});
        widgettest::souris (graph(), pos, juce::ModifierKeys::leftButtonModifier);
        widgettest::souris (graph(), pos, {});
        juce::ModifierKeys::currentModifiers = {};
        guitest::runFor (10);
    }
    /** Two clicks stamped 50 ms apart, however long the first one takes to handle (a slow build
        must not turn the pair into two single clicks). */
    void doubleClick (juce::Point<float> pos)
    {
        auto& g = graph();
        auto* peer = g.getPeer();
        ASSERT_NE (peer, nullptr);
        const auto at = g.getTopLevelComponent()->getLocalPoint (&g, pos);
        const auto start = juce::Time::currentTimeMillis();
        for (int k = 0; k < 2; ++k)
        {
            const auto t = start + 50 * k;
            for (auto buttons : { juce::ModifierKeys(), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier), juce::ModifierKeys() })
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                        juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, t);
            guitest::runFor (10);
        }
    }
    void rightClick (juce::Point<float> pos)
    {
        widgettest::souris (graph(), pos, {});
        widgettest::souris (graph(), pos, juce::ModifierKeys::rightButtonModifier);
        widgettest::souris (graph(), pos, {});
        guitest::runFor (10);
    }
    void drag (juce::Point<float> from, juce::Point<float> to, juce::ModifierKeys keys = {})
    {
        widgettest::glisser (graph(), from, to, keys);
        widgettest::relacher (graph(), to);
        guitest::runFor (10);
    }
    void wheel (juce::Point<float> pos, float deltaY)
    {
        auto& g = graph();
        auto* peer = g.getPeer();
        ASSERT_NE (peer, nullptr);
        widgettest::souris (g, pos, {});
        juce::MouseWheelDetails w {};
        w.deltaY = deltaY;
        peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                g.getTopLevelComponent()->getLocalPoint (&g, pos), juce::Time::currentTimeMillis(), w);
        guitest::runFor (10);
    }
};
} // namespace zavavtest
