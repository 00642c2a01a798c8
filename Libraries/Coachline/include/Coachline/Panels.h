#pragma once
// The two panels the overlay creates by class id: the list of guided edits
// and the steps of one guided edit.
#include "Coachline/StepsInfoPanel.h"
#include "Coachline/WorkflowListPanel.h"
