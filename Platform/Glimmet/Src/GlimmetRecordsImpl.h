/*
 * Lets the group code and the test accessors share one recorder.
 */
#pragma once
#include "Glimmet/Testing/GlimmetRecords.h"
#include "qelcore/testing/Recorder.h"

namespace Glimmet {
qelcore::testing::Recorder<Testing::GlimmetRecord>& Records();
}
