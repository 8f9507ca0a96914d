#pragma once

#include "media/MediaTime.h"

#include <QString>

namespace kf {

// What assistive technology says about a cell of the strip, which a sighted person reads off
// its picture, its captured mark and its shading.
namespace StripCellTexts {

// "00:01:12.480": hours always, so that every cell of a video reads alike.
QString timeText(MediaTime time);
// "00:01:12.480, captured", "00:00:03.000, outside the in and out points".
QString spokenText(MediaTime time, bool captured, bool outsideInOut);
// The grid's own name, and the keys that work in it.
QString listName();
QString listHint();

} // namespace StripCellTexts

} // namespace kf
