// The real program under every value of TARVEX_KERNEL and TARVEX_ENGINE: the console and both
// files byte for byte those of the run without them, and on standard error, beside each search's
// count line, one line for each value it refuses. Forced engines walk whole cycles (the plain walk, the fast walk on the
// portable kernel), hence the label.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernels/window_kernel.h"
#include "support/criteria_with.h"
#include "support/test_support.h"

namespace {

struct Outcome {
    ProgramRun run;
    std::string text, csv, errors;
};

// One pass of the program in a fresh folder with `environment` before its command.
Outcome runWith(const SearchCriteria& criteria, const std::string& environment)
{
    ScopedWorkDir dir;
    Outcome outcome;
    outcome.run = runProgram(answersFor(criteria), "2>errors.out " + environment);
    outcome.text = readFile("Spreads.txt");
    outcome.csv = readFile("Spreads.csv");
    outcome.errors = readFile("errors.out");
    return outcome;
}

// A shiny search (the PID pairs), an exact one (the IV pairs) and one with a few hundred matches.
const SearchCriteria shinyModest = criteriaWith([](SearchCriteria& c) {
    c.shiny = true;
    c.trainerId = 1;
    c.secretId = 1;
    c.nature = 15;
});
const SearchCriteria exactIvs = criteriaWith([](SearchCriteria& c) {
    c.exactIvs = true;
    c.targetIvs = IvSet{24, 9, 6, 4, 4, 23};
});
const SearchCriteria atLeast30 = criteriaWith([](SearchCriteria& c) { c.targetIvs = IvSet{30, 30, 30, 30, 30, 30}; });

} // namespace

TEST(Overrides, EveryKernelAndEngineWritesWhatTheDefaultRunWrites)
{
    struct Case {
        const SearchCriteria* criteria;
        std::string environment;
    };
    // Every value at least once; the whole-cycle engines (the plain walk, the walk on the portable
    // kernel) once each. The PID pairs fall back to the fast walk for criteria without shininess;
    // the IV pairs are left out for the shiny search without IV targets, where they would solve
    // 2^31 pairs.
    std::vector<Case> cases = {
        {&shinyModest, "TARVEX_ENGINE=plain"},
        {&shinyModest, "TARVEX_ENGINE=pidpairs"},
        {&shinyModest, "TARVEX_ENGINE=fast"},
        {&exactIvs, "TARVEX_ENGINE=ivpairs"},
        {&exactIvs, "TARVEX_ENGINE=pidpairs"},
        {&exactIvs, "TARVEX_KERNEL=portable"},
        {&atLeast30, "TARVEX_ENGINE=ivpairs"},
        {&atLeast30, "TARVEX_ENGINE=fast TARVEX_KERNEL=portable"},
    };
    for (const WindowKernel* kernel : supportedKernels()) {
        if (kernel != &portableWindowKernel()) {
            cases.push_back({&exactIvs, std::string("TARVEX_ENGINE=fast TARVEX_KERNEL=") + kernel->name});
            cases.push_back({&atLeast30, std::string("TARVEX_ENGINE=fast TARVEX_KERNEL=") + kernel->name});
        }
    }
    std::size_t matched = 0;
    for (const SearchCriteria* criteria : {&shinyModest, &exactIvs, &atLeast30}) {
        const Outcome reference = runWith(*criteria, "");
        ASSERT_EQ(reference.run.exitStatus, 0);
        const std::string found = foundLine(csvLineCount(reference.csv));
        EXPECT_EQ(reference.errors, found);
        ASSERT_NE(reference.text.find("\r\nPID: "), std::string::npos) << answersFor(*criteria);
        for (const Case& c : cases) {
            if (c.criteria != criteria) {
                continue;
            }
            SCOPED_TRACE(c.environment);
            const Outcome forced = runWith(*criteria, c.environment);
            EXPECT_EQ(forced.run.exitStatus, 0);
            EXPECT_EQ(forced.errors, found);
            EXPECT_EQ(forced.run.output, reference.run.output);
            EXPECT_EQ(forced.text, reference.text);
            EXPECT_EQ(forced.csv, reference.csv);
            ++matched;
        }
    }
    EXPECT_EQ(matched, cases.size());
}

TEST(Overrides, ARefusedValueIsReportedOnceAndChangesNothing)
{
    const Outcome reference = runWith(exactIvs, "");
    std::vector<std::string> refused = {"TARVEX_ENGINE=quantum", "TARVEX_KERNEL=scalar"};
    for (const WindowKernel& kernel : windowKernels()) {
        if (!kernel.supported()) {
            refused.push_back(std::string("TARVEX_KERNEL=") + kernel.name);
        }
    }
    for (const std::string& environment : refused) {
        SCOPED_TRACE(environment);
        // Two passes: the refusal is written once per run of the program, not once per search.
        ScopedWorkDir dir;
        const ProgramRun run = runProgram(answersFor(exactIvs) + answersFor(exactIvs), "2>errors.out " + environment);
        const std::string errors = readFile("errors.out");
        EXPECT_EQ(run.exitStatus, 0);
        // The value quoted as every message quotes a user's text: NAME='value'.
        const std::size_t equals = environment.find('=');
        const std::string named = environment.substr(0, equals + 1) + "'" + environment.substr(equals + 1) + "'";
        EXPECT_TRUE(errors.starts_with("tarvex: " + named)) << errors;
        // One line of refusal, then each search's count line.
        const std::string found = foundLine(csvLineCount(reference.csv));
        EXPECT_EQ(errors.substr(errors.find('\n') + 1), found + found) << errors;
        EXPECT_EQ(readFile("Spreads.txt"), reference.text);
        EXPECT_EQ(readFile("Spreads.csv"), reference.csv);
        const std::string next = "Input the desired nature.\n";  // the prompt after the last pass
        const std::string pass =
            reference.run.output.substr(bannerLine().size(), reference.run.output.size() - bannerLine().size() - next.size());
        EXPECT_EQ(run.output, bannerLine() + pass + pass + next);
    }
}
