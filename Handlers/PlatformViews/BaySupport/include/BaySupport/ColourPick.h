#pragma once
// An eye dropper's pick from the monitor's picture, told on the workspace
// station (WSP::kStation_Workspace): an effect's eye dropper asks for a
// colour, the monitor's next press on its picture answers with the colour
// shown there and the pick ends. A second ask while one is under way
// changes nothing; the one who asked takes the answer.
#include <cstdint>

#include "qelcore/messaging/Message.h"

namespace BaySupport {

class ColourPickWantedMessage : public qelcore::messaging::MessageImpl<ColourPickWantedMessage> {};

class ColourPickedMessage : public qelcore::messaging::MessageImpl<ColourPickedMessage> {
public:
    // 0xRRGGBB, as the key effects' colour parameters hold it.
    explicit ColourPickedMessage(std::uint32_t rgb) : mRGB(rgb) {}
    std::uint32_t GetRGB() const { return mRGB; }

private:
    std::uint32_t mRGB;
};

}  // namespace BaySupport
