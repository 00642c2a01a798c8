#pragma once
// The short texts that describe an export's output: its duration, its
// estimated size and its bit rate. Numbers are written the same in every
// process locale; only the decimal separator is localised.
#include "qelcore/utility/PlatformString.h"

namespace SharingCenter {

using qelcore::utility::PlatformString;

// "1 Hr, 2 Min, 5 Sec": hours and minutes only when there are some (minutes
// always after hours), seconds with up to two decimals, cut, not rounded.
PlatformString FormatDurationText(float seconds);
// The size of kilobits (1024 bits each) in B, KB, MB or GB; a value exactly
// on a unit boundary stays in the smaller unit.
PlatformString FormatFileSizeText(float kilobits);
// Megabits per second at six significant digits and " Mbps"; empty for a
// rate of 0 or less.
PlatformString FormatBitRateText(double megabitsPerSecond);

}  // namespace SharingCenter
