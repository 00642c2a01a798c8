#pragma once
// OLE start-up. There is no OLE here: the calls are counted per process so
// that a balanced start-up and teardown can be checked, and a test can make
// the start-up fail.
#include "Win/Types.h"

// S_OK on the first call, S_FALSE on nested calls; E_FAIL when failure is forced.
HRESULT OleInitialize(void* reserved);
void OleUninitialize();

namespace Win {
// How many OleInitialize calls are not yet balanced by OleUninitialize.
int GetOleInitializeCount();
void SetOleInitializeFailure(bool fail);
}  // namespace Win
