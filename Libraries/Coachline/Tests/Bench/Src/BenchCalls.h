#pragma once
// What the scripted views of several guided edits ask of the running edit.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "BE/IMasterClip.h"
#include "qelcore/messaging/Message.h"

namespace GEW::Testing::BenchCalls {

// The step the overlay shows (0 when no guided edit runs).
std::uint32_t Step();
// Posted to "ge.manager", as the editor's views report.
void Report(const qelcore::messaging::Message& message);
// A view's report that the step it was told is done, when the overlay shows
// one of the steps.
void DoneAt(std::initializer_list<std::uint32_t> steps);
// A master clip of media by that name, video only, lasting seconds.
BE::Ref<BE::IMasterClip> VideoMaster(const std::string& name, double seconds,
                                     BE::ContentType content = BE::ContentType::kMovie);

}  // namespace GEW::Testing::BenchCalls
