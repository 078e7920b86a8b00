#pragma once

namespace Physique
{
/** The wind model's settings: the effective values of the wind rows and the shared rows it reads.
    `cuivre` chooses the brass (lips) over the flute (jet). `windSlur`, `windScoop`, `windFall` and
    `windClick` are read by the note events, not by the model. */
struct ReglagesVent
{
    bool cuivre = false;
    int windKind = 0;
    float windBreath = 0.55f, windPress = 0.6f, windVel = 0.5f, windAttack = 0.04f, windRelease = 0.1f, windJet = 0.85f;
    float windSlideJet = 0.3f, windOffset = 0.15f, windMaterial = 0.5f, windBright = 0.5f, pressBright = 0.3f, windBell = 0.5f;
    int windMute = 0;
    float windTune = 0.0f, windFine = 0.0f, windNoise = 0.15f, windNoiseColor = 3000.0f, windChiff = 0.3f, windFlutter = 0.0f;
    float windClick = 0.15f, windSlur = 0.0f, windScoop = 0.0f, windFall = 0.0f, windGrit = 0.0f, windBend = 0.5f;
    float windHiss = 1.0f, windBody = 0.0f, windCrack = 0.0f;
    int windCrackMode = 0;
    float glide = 0.0f, vibDepth = 0.0f, vibRate = 5.5f, vibDelay = 0.35f, gain = 1.0f, coupure = 20000.0f, resonance = 0.0f;
};

/** Display names of the flute kinds and the brass kinds (the index clamped to 0..4) and of the
    brass mutes ("" outside 0..4). Thread: any. */
const char* nomFlute (int kind) noexcept;
const char* nomCuivre (int kind) noexcept;
const char* nomSourdine (int mute) noexcept;
} // namespace Physique
