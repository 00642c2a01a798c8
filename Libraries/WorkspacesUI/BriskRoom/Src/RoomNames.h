#pragma once
// One source makes the quick library and the expert library; the build picks
// the names (CW_MASTERROOM for the expert one).
#if defined(CW_MASTERROOM)
#include "MasterRoom/MasterRoom.h"
#define CW_ROOM_NAMESPACE MASTERROOM
#define CW_ROOM_CLASS MasterRoom
#define CW_ROOM_BAR_CLASS MasterRoomActionBar
#define CW_ROOM_CREATOR GetMasterRoomPtr
#define CW_ROOM_EXPORT MASTERROOM_GetMasterRoomPtr
#define CW_ROOM_ID WSP::kMasterRoomID
#else
#include "BriskRoom/BriskRoom.h"
#define CW_ROOM_NAMESPACE BRISKROOM
#define CW_ROOM_CLASS BriskRoom
#define CW_ROOM_BAR_CLASS BriskRoomActionBar
#define CW_ROOM_CREATOR GetBriskRoomPtr
#define CW_ROOM_EXPORT BRISKROOM_GetBriskRoomPtr
#define CW_ROOM_ID WSP::kBriskRoomID
#endif
