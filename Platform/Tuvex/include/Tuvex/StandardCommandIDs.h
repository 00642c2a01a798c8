#pragma once
// The commands every part of the application understands (the edit and file
// menus, playback, zoom); the platform's own handlers answer several of them.
#include "Tuvex/Command.h"

namespace Tuvex {

inline constexpr CommandID kCmdUndo = MakeCommandID("undo");
inline constexpr CommandID kCmdRedo = MakeCommandID("redo");
inline constexpr CommandID kCmdCut = MakeCommandID("cut ");
inline constexpr CommandID kCmdCopy = MakeCommandID("copy");
inline constexpr CommandID kCmdPaste = MakeCommandID("past");
inline constexpr CommandID kCmdClear = MakeCommandID("clea");
inline constexpr CommandID kCmdSelectAll = MakeCommandID("sall");
inline constexpr CommandID kCmdNew = MakeCommandID("new ");
inline constexpr CommandID kCmdOpen = MakeCommandID("open");
inline constexpr CommandID kCmdSave = MakeCommandID("save");
inline constexpr CommandID kCmdSaveAs = MakeCommandID("svas");
inline constexpr CommandID kCmdClose = MakeCommandID("clos");
inline constexpr CommandID kCmdQuit = MakeCommandID("quit");
inline constexpr CommandID kCmdHelp = MakeCommandID("help");
inline constexpr CommandID kCmdPlay = MakeCommandID("Play");
inline constexpr CommandID kCmdZoomIn = MakeCommandID("ZmIn");
inline constexpr CommandID kCmdZoomOut = MakeCommandID("ZmOt");
inline constexpr CommandID kCmdStepBack = MakeCommandID("StBk");
inline constexpr CommandID kCmdStepForward = MakeCommandID("StFw");
inline constexpr CommandID kCmdGoToStart = MakeCommandID("GoSt");
inline constexpr CommandID kCmdGoToEnd = MakeCommandID("GoEn");
inline constexpr CommandID kCmdPreviousEdit = MakeCommandID("PvEd");
inline constexpr CommandID kCmdNextEdit = MakeCommandID("NxEd");
inline constexpr CommandID kCmdSplit = MakeCommandID("SpCl");

}  // namespace Tuvex
