#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#define RAILSHOT_JOIN_TOKENS(a, b) a##b
#define RAILSHOT_JOIN(a, b) RAILSHOT_JOIN_TOKENS(a, b)

namespace {

// Linked into every test binary, it checks that binary's own tests: a parameterised case without a name
// generator is named by its index, and CTest then names it by a byte dump of its parameter.
TEST(ParameterisedTestNamesTest, RAILSHOT_JOIN(RAILSHOT_JOIN(EveryCaseInThe, RAILSHOT_TEST_LAYER), TestsHasAName)) {
  std::vector<std::string> numbered;
  const ::testing::UnitTest& tests = *::testing::UnitTest::GetInstance();
  for (int s = 0; s < tests.total_test_suite_count(); ++s) {
    const ::testing::TestSuite& suite = *tests.GetTestSuite(s);
    for (int t = 0; t < suite.total_test_count(); ++t) {
      const ::testing::TestInfo& test = *suite.GetTestInfo(t);
      if (test.value_param() == nullptr) continue;
      const std::string name = test.name();
      const std::string last = name.substr(name.rfind('/') + 1);
      if (std::all_of(last.begin(), last.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        numbered.push_back(std::string(suite.name()) + "." + name);
      }
    }
  }
  EXPECT_EQ(numbered, std::vector<std::string>{});
}

}  // namespace
