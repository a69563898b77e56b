// The window kernels this processor runs, for the checks that hold each of them to the plain walk.
#pragma once

#include <vector>

#include "kernels/window_kernel.h"

// The portable kernel first, then every vector kernel this processor supports.
std::vector<const WindowKernel*> supportedKernels();
