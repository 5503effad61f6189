#pragma once

// Numeric building blocks of the force computation. Angles are in degrees; the sine comes from
// a table so that the 10 ms tick does no library trigonometry.

constexpr int sinTableSize = 37;
// sin(10 * i degrees) to four decimal places, i = 0..36.
extern const float sinTable[sinTableSize];

// A non-finite angle gives 0.
float sinDeg(float x);
float cosDeg(float x);
float lerp(float a, float b, float t);
// a for the first half of a period (phase 0..0.5), -a for the second.
float squareWave(float phase, float a);
// Curvature over a position t in 0..1: k > 0 starts slowly, k < 0 quickly, k = 0 is linear.
float ease(float t, float k);
// value limited to [low, high]; NaN passes through.
float limited(float value, float low, float high);
// value, or 0 when it is NaN or infinite.
float finiteOrZero(float value);
