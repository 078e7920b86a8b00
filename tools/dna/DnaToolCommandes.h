#pragma once
// The calibration, score and import commands of ondavell-dna (each parses its own arguments,
// argv[2] onwards; returns the exit code, or -1 on a usage error).
int dnaCalibrate (int argc, char** argv);
int dnaScore (int argc, char** argv);
int dnaImport (int argc, char** argv);
/** ab FOLDER --zone N --out A.wav --out-b B.wav: the DNA tab's A/B pair of zone N. */
int dnaAb (int argc, char** argv);
