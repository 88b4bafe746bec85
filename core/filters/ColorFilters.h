#pragma once
// The whole-image colour commands of the Filter menu, as plain functions over
// the canvas's backing image (Format_RGB32). Each writes into to, an image of the
// same size (from itself for a change in place), every pixel of from with exactly
// the colour that a Point/RGB/PSet walk with the channel helpers would give it;
// a large picture is worked on by the pool's threads.

#include "core/picture/ColorValue.h"

#include <QImage>

class BandPool;

enum class Channel { Red, Green, Blue };

// "RED1", "Green1", "Blue1": the tinted channel raised by strength (capped at
// 255), the two others set to the grey level, which is 0 for a channel sum under 3.
void TintFilter(BandPool& pool, const QImage& from, QImage& to, Channel tinted, int strength);

// What a dominant-channel filter does with the channels that are not dominant.
enum class OtherChannels { GreyLevel, Keep };

// "RGB1" (strength 0), "RGB2" (grey level), "RGB3" (keep): the one channel
// strictly larger than both others is raised by strength (capped at 255).
// Pixels without such a channel keep their colour.
void DominantFilter(BandPool& pool, const QImage& from, QImage& to, int strength, OtherChannels others);

// What a three-colour filter leaves in the dominant channel.
enum class PrimaryLevel { Own, Fixed128 };

// "3-Color1" (own), "3-Color2" (128): a pixel with a dominant channel keeps only
// that channel; pixels without one keep their colour.
void ThreeColorFilter(BandPool& pool, const QImage& from, QImage& to, PrimaryLevel level);

// "Undo colors": every pixel P is written as -P, which the canvas stores as
// (2^24 - P) mod 2^24; running it twice gives the picture back.
void UndoColorsFilter(BandPool& pool, const QImage& from, QImage& to);

// "Color": every channel becomes the average of its own and the primary
// colour's, halves rounded to the even neighbour.
void BlendFilter(BandPool& pool, const QImage& from, QImage& to, ColorValue primary);
