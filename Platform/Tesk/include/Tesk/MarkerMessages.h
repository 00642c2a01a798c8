#pragma once
// The message that tells the user a sequence cannot take another disc marker.
#include <cstdint>

namespace Tesk {

// Shows the invalid-disc-markers message of the error type; the second value
// is the caller's.
void ShowInvalidDVDMarkersMessage(std::int32_t errorType, std::int32_t value);

namespace Testing {
// How many times the message was shown.
int GetInvalidDVDMarkersMessageCount();
void ResetInvalidDVDMarkersMessages();
}  // namespace Testing

}  // namespace Tesk
