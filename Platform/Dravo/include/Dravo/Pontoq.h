#pragma once
// The script component the editor starts when none runs (ask first with
// IsPontoqRunning on kStation_ScriptManager). The stand-in records the launch
// in the call log.
namespace Dravo::Pontoq {
void Launch_Pontoq(int launchMode, bool flag);
}  // namespace Dravo::Pontoq
