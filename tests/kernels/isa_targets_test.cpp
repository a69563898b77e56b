// The one dispatcher of the kernel tables, for the window kernels and the ID kernels alike,
// against what the processor says of itself: on Linux its flags are listed in /proc/cpuinfo.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <span>
#include <sstream>
#include <string>

#include "kernels/id_kernel.h"
#include "kernels/window_kernel.h"

namespace {

std::set<std::string> processorFlags()
{
    std::ifstream cpuinfo("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpuinfo, line) && line.rfind("flags", 0) != 0) {
    }
    std::set<std::string> flags;
    std::istringstream words(line);
    for (std::string flag; words >> flag;) {
        flags.insert(flag);
    }
    return flags;
}

// Each kernel of a table found by its name and supported exactly where the build has it and the
// processor has its instructions; the best the fastest of those; a name that is no kernel's found
// nowhere.
template <typename Kernel>
void expectTheDispatch(std::span<const Kernel> kernels, const Kernel& best, const Kernel* (*find)(std::string_view))
{
    const std::set<std::string> flags = processorFlags();
    const bool avx2 = flags.contains("avx2");
    const bool avx512 = flags.contains("avx512f") && flags.contains("avx512bw") && flags.contains("avx512vl");
    for (const Kernel& kernel : kernels) {
        EXPECT_EQ(find(kernel.name), &kernel);
        EXPECT_TRUE(kernel.scan != nullptr || !kernel.supported()) << kernel.name << " is supported without a scan";
    }
    EXPECT_STREQ(kernels[0].name, "portable");
    EXPECT_TRUE(kernels[0].supported());
#if defined(TARVEX_X86_KERNELS)
    EXPECT_EQ(find("avx2")->supported(), avx2);
    EXPECT_EQ(find("avx512")->supported(), avx512);
    const char* expected = avx512 ? "avx512" : avx2 ? "avx2" : "portable";
#else
    const char* expected = "portable";
#endif
    EXPECT_FALSE(find("simd128")->supported());  // the browser's alone
    EXPECT_STREQ(best.name, expected);
    EXPECT_EQ(find("scalar"), nullptr);
}

} // namespace

TEST(KernelDispatch, PicksTheBestWindowKernelTheProcessorHas)
{
    if (processorFlags().empty()) {
        GTEST_SKIP() << "no /proc/cpuinfo";
    }
    expectTheDispatch(windowKernels(), bestWindowKernel(), findWindowKernel);
    EXPECT_EQ(&portableWindowKernel(), findWindowKernel("portable"));
}

TEST(KernelDispatch, PicksTheBestIdKernelTheProcessorHas)
{
    if (processorFlags().empty()) {
        GTEST_SKIP() << "no /proc/cpuinfo";
    }
    expectTheDispatch(idKernels(), bestIdKernel(), findIdKernel);
}

// One target, one kernel of each kind: the tables list the same targets in the same order.
TEST(KernelDispatch, BothTablesHaveAKernelForEveryTarget)
{
    ASSERT_EQ(windowKernels().size(), idKernels().size());
    for (std::size_t i = 0; i < windowKernels().size(); ++i) {
        EXPECT_STREQ(windowKernels()[i].name, idKernels()[i].name);
        EXPECT_STREQ(windowKernels()[i].instructionSet, idKernels()[i].instructionSet);
    }
}
