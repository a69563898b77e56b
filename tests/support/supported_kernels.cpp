// The window kernels this processor runs.
#include "support/supported_kernels.h"

std::vector<const WindowKernel*> supportedKernels()
{
    std::vector<const WindowKernel*> kernels;
    // Keeps the order of windowKernels() and drops each kernel whose supported() is false on this
    // processor.
    for (const WindowKernel& kernel : windowKernels()) {
        if (kernel.supported()) {
            kernels.push_back(&kernel);
        }
    }
    return kernels;
}
