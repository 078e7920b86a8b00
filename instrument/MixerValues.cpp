/*
 * Binds the view's references to the processor's members of the same names. It lives in a source
 * file because it needs the processor's full declaration, which the header only forward-declares.
 * Nothing is copied, so a write through the view changes the processor at once, and two views of
 * one processor share the same values.
 */
#include "instrument/MixerValues.h"
#include "instrument/PluginProcessor.h"

// Only references are bound, with no allocation, so building a view for a single call is cheap. A
// reference member added to the struct must be bound here too, or the constructor does not
// compile.
MixerValues::MixerValues (OndavellProcessor& p) noexcept
    : layerVolume (p.layerVolume), layerPan (p.layerPan), layerMuted (p.layerMuted), layerSolo (p.layerSolo),
      layerActive (p.layerActive), layerGroup (p.layerGroup), layerName (p.layerName),
      layerKeyLo (p.layerKeyLo), layerKeyHi (p.layerKeyHi), layerVelLo (p.layerVelLo), layerVelHi (p.layerVelHi),
      moogVolume (p.moogVolume), moogPan (p.moogPan), moogMuted (p.moogMuted), moogSolo (p.moogSolo),
      moogActive (p.moogActive), moogGroup (p.moogGroup), moogName (p.moogName),
      moogKeyLo (p.moogKeyLo), moogKeyHi (p.moogKeyHi), moogVelLo (p.moogVelLo), moogVelHi (p.moogVelHi),
      physVolume (p.physVolume), physPan (p.physPan), physMuted (p.physMuted), physSolo (p.physSolo),
      dnaVolume (p.dnaVolume), dnaPan (p.dnaPan), dnaMuted (p.dnaMuted), dnaSolo (p.dnaSolo),
      samplerPartMuted (p.samplerPartMuted), samplerPartSolo (p.samplerPartSolo),
      synthPartMuted (p.synthPartMuted), synthPartSolo (p.synthPartSolo),
      physPartMuted (p.physPartMuted), physPartSolo (p.physPartSolo),
      fmPartMuted (p.fmPartMuted), fmPartSolo (p.fmPartSolo),
      masterVolume (p.masterVolume), niveauDb (p.niveauDb), masterPan (p.masterPan), masterMuted (p.masterMuted),
      groupAVolume (p.groupAVolume), groupBVolume (p.groupBVolume),
      globalPerf (p.globalPerf),
      layerVolumeMod (p.layerVolumeMod), layerPanMod (p.layerPanMod), moogVolumeMod (p.moogVolumeMod),
      moogPanMod (p.moogPanMod), physVolumeMod (p.physVolumeMod), physPanMod (p.physPanMod),
      dnaVolumeMod (p.dnaVolumeMod), dnaPanMod (p.dnaPanMod), masterVolumeMod (p.masterVolumeMod),
      masterPanMod (p.masterPanMod), groupAVolumeMod (p.groupAVolumeMod), groupBVolumeMod (p.groupBVolumeMod)
{
}
