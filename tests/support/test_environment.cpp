#include <stdlib.h>  // setenv

#include <filesystem>

namespace {

// Set in the test binaries themselves, so that running one directly behaves as under CTest: no sound device,
// and scratch files (testing::TempDir()) below the build folder, so that the suites of two builds or two
// checkouts running at once never share a file. A value already set wins. (The window tests choose their own
// video driver.) The software GL driver renders on the calling thread: its worker threads, ending while
// LeakSanitizer stops the world at exit, can crash the leak check of a test that passed.
const bool environmentSet = [] {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("TEST_TMPDIR", RAILSHOT_TEST_SCRATCH, 0);
  std::filesystem::create_directories(getenv("TEST_TMPDIR"));
  return true;
}();

}  // namespace

// Read by LeakSanitizer when the tests run under it; unused otherwise. The GL driver keeps a few allocations
// for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\n"
         "leak:libLLVM\n"
         "leak:swrast_dri\n";
}

// Read by AddressSanitizer when the tests run under it. Its tracking of dynamic thread-local storage (through
// __tls_get_addr) records bogus bounds for the GL driver's blocks with this glibc, and the leak check at exit then
// crashes its own tracer after the tests passed. Static thread-local storage is still scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
