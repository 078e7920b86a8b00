#pragma once

/** The models of the physical engines, in model order. */
enum ModelePhysique : int { objects = 0, epiano, sax, piano, flute, brass, guitar };
