#include <gtest/gtest.h>

#include "GuidedEditBench/GuidedEditBench.h"
