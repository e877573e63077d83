/*
 * Runs small expectation scripts against one fixed trace and compares the whole list of failure
 * messages, so both their wording and their order count. A last test feeds the trace parser a bad
 * line. Patterns are partial: a trace line matches when it has the pattern's keys with equal
 * values, whatever else it holds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenarios/trace_expectations.h"

namespace {

using nlohmann::json;

// Messages count these lines from 1. The two kills in frames 5 and 6 are what the same-frame and
// count cases turn on.
const std::vector<json> kTrace = {
    json{{"frame", 1}, {"event", "RoundHasStarted"}},
    json{{"frame", 5}, {"event", "Explode"}, {"barrel", "Barrels/Barrel 1"}},
    json{{"frame", 5}, {"event", "EnemyWasKilled"}},
    json{{"frame", 6}, {"event", "EnemyWasKilled"}},
    json{{"frame", 9}, {"event", "Store"}, {"key", "Level"}, {"value", 3}},
};

struct Case {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  const char* expectations;
  // Empty when the whole script holds.
  std::vector<std::string> failures;
};

class TraceExpectationsTest : public ::testing::TestWithParam<Case> {};

TEST_P(TraceExpectationsTest, ReportsEachFailedLine) {
  EXPECT_EQ(scenarios::CheckTrace(GetParam().expectations, kTrace), GetParam().failures);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TraceExpectationsTest,
    ::testing::Values(
        Case{"InOrderWithCommentsAndBlanks",
             "# the chain\n\nthen {\"event\": \"RoundHasStarted\"}\nthen {\"barrel\": \"Barrels/Barrel 1\"}\n"
             "same-frame {\"event\": \"EnemyWasKilled\"}\nthen {\"key\": \"Level\", \"value\": 3}\n",
             {}},
        Case{"ThenLooksOnlyAfterThePreviousMatch",
             "then {\"event\": \"Store\"}\nthen {\"event\": \"RoundHasStarted\"}\n",
             {"line 2: no line after trace line 5 matches {\"event\":\"RoundHasStarted\"}"}},
        Case{"SameFrameRefusesALaterFrame",
             "then {\"event\": \"Explode\"}\nsame-frame {\"event\": \"EnemyWasKilled\"}\n"
             "same-frame {\"event\": \"EnemyWasKilled\"}\n",
             {"line 3: no line after trace line 3 matches {\"event\":\"EnemyWasKilled\"} in frame 5"}},
        Case{"ValuesMustBeEqual", "then {\"key\": \"Level\", \"value\": 4}\n",
             {"line 1: no line after trace line 0 matches {\"key\":\"Level\",\"value\":4}"}},
        Case{"Counts",
             "count 2 {\"event\": \"EnemyWasKilled\"}\nat-least 1 {\"event\": \"Explode\"}\n"
             "count 1 {\"event\": \"EnemyWasKilled\"}\nnone {\"event\": \"RoundFailed\"}\nnone {\"event\": \"Store\"}\n",
             {"line 3: count 1 {\"event\":\"EnemyWasKilled\"}: 2 lines match",
              "line 5: none {\"event\":\"Store\"}: 1 lines match"}},
        Case{"MalformedLinesFail",
             "expect {\"event\": \"Store\"}\ncount {\"event\": \"Store\"}\nthen {\"event\": \nthen [1]\n"
             "same-frame {\"event\": \"Store\"}\n",
             {"line 1: unknown expectation 'expect'", "line 2: expects a count of 0 or more after 'count'",
              "line 3: the pattern is not JSON", "line 4: the pattern is not a JSON object",
              "line 5: same-frame needs an earlier 'then' that matched"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(TraceParsingTest, ALineThatIsNotJsonIsAProblem) {
  std::vector<std::string> problems;
  const auto trace = scenarios::ParseTrace("{\"event\": \"A\"}\n\nnot json\n{\"event\": \"B\"}\n", problems);
  EXPECT_EQ(trace.size(), 2u);
  // The blank line is skipped but counted, so the bad one is the third, and the good lines around
  // it are kept.
  EXPECT_EQ(problems, std::vector<std::string>{"trace line 3 is not JSON"});
}

}  // namespace
