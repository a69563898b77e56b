// The typed suites' frame, for the window kernels and the ID kernels alike: a suite that runs once
// for each kernel of a table, by name, and skips a kernel this build or processor lacks.
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "kernels/isa_targets.h"

template <typename Kernel, std::span<const Kernel> (*table)()>
class EveryKernelOf : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!kernel().supported()) {
            GTEST_SKIP() << kernel().name << " is not supported here";
        }
    }
    const Kernel& kernel() const { return *kernelNamed(table(), GetParam()); }
};

// The suite's parameters: every kernel of the table, supported or not, by name.
template <typename Kernel>
std::vector<std::string> kernelNames(std::span<const Kernel> kernels)
{
    std::vector<std::string> names;
    for (const Kernel& kernel : kernels) {
        names.emplace_back(kernel.name);
    }
    return names;
}

// Each test named after its kernel: Table/EveryKernel.Test/avx2.
inline std::string kernelName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }
