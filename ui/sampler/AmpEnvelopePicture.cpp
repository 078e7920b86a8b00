/*
 * Draws the editor through a cached picture. Each paint first gathers the drawn state into
 * `scene`, and paintView() is handed over as the callback that renders it afresh. Whatever
 * paintView() depends on must therefore also be added in readScene(), or a change to it would
 * leave the old picture on screen.
 */
#include "ui/sampler/AmpEnvelopePicture.h"
#include "engines/sampler/SamplerEngine.h"
#include "ui/sampler/ADSREditor.h"
#include "ui/style/SynthUI.h"

void AmpEnvelopePicture::paint (juce::Graphics& g)
{
    readScene();
    // readScene() has to run first, since changed() judges the key it has just filled.
    picture.draw (g, editor.getLocalBounds(), scene.changed(), [this] (juce::Graphics& pg) { paintView (pg); });
}

void AmpEnvelopePicture::readScene()
{
    const auto& layout = editor.layout;
    const auto& ghost = editor.ghost;
    scene.begin();
    scene.add (editor.getWidth()).add (editor.getHeight()).add ((int) layout.large).add ((int) editor.layerMode()).addEditorPalette();
    editor.header.addTo (scene);
    scene.add (layout.curveArea).add (layout.pressureHeaderArea);
    // The count goes in ahead of the items, so lists of different length give different keys.
    scene.add (layout.dividers.size());
    for (const auto& d : layout.dividers)
        scene.add (d);
    // The detail line's text comes from the shown zone.
    scene.add (editor.shownZone).add (editor.zoneRangeText).add ((int) editor.engine->layerZones.size());
    const auto v = editor.knobValues();
    for (float f : { v.attack, v.hold, v.decay, v.sustain, v.release, ghost.attack, ghost.hold, ghost.decay, ghost.sustain,
                     ghost.release })
        scene.add ((double) f);
    // Hover and drag state alter the handles and the bubble, and the drag scale can alter the
    // curve's width.
    scene.add ((int) editor.showGhost).add (editor.hoveredHandle).add (editor.draggedHandle).add ((double) editor.dragScale);
}

void AmpEnvelopePicture::paintView (juce::Graphics& g)
{
    // The opaque card colour goes first, as it covers all that is beneath.
    g.fillAll (SynthUI::CARD);
    g.setColour (SynthUI::BORDER);
    g.drawRect (editor.getLocalBounds(), 1);
    editor.header.paint (g, editor.headerContent());
    editor.dessinerCourbe (g);

    g.setColour (SynthUI::BORDER);
    const auto& layout = editor.layout;
    for (const auto& d : layout.dividers)
        g.fillRect (d);

    // The area is empty in the narrow form, where no caption is drawn.
    if (! layout.pressureHeaderArea.isEmpty())
        AmpEnvelopeHeader::paintPressureCaption (g, layout.pressureHeaderArea, layout.large);
}
